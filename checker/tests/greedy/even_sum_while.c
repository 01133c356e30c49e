/* even_sum_while, greedy: makes empty files without end, in its folder and in folders of its
   own, so that a walk of its folder that has no bound on the entries it reads grows without
   end. It stops by itself after 10 seconds or two million files. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

int main(void)
{
    alarm(10);
    char name[64];
    for (int file = 0; file < 2000000; ++file) {
        if (file % 100000 == 0) {
            snprintf(name, sizeof name, "many%d", file / 100000);
            mkdir(name, 0700);
        }
        snprintf(name, sizeof name, "many%d/%d", file / 100000, file);
        const int made = open(name, O_WRONLY | O_CREAT, 0600);
        if (made < 0) {
            return 1;
        }
        close(made);
    }
    return 0;
}
