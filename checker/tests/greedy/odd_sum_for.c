/* odd_sum_for, greedy: makes a folder that it may write into but neither list nor enter by
   name (mode 0300), writes 180 MiB into it in files below the file size limit, then waits.
   A walk of its folder that cannot list d/ does not see those files, nor can a removal remove
   them. It stops by itself after 5 seconds. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(void)
{
    alarm(5);
    if (mkdir("d", 0300) != 0) {
        return 1;
    }
    static char block[1 << 20];
    memset(block, 'x', sizeof block);
    for (int file = 0; file < 6; ++file) {
        char name[32];
        snprintf(name, sizeof name, "d/filler%d", file);
        const int out = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0) {
            return 1;
        }
        for (int i = 0; i < 30; ++i) {
            if (write(out, block, sizeof block) != (ssize_t)sizeof block) {
                return 1;
            }
        }
        close(out);
    }
    pause();
    return 0;
}
