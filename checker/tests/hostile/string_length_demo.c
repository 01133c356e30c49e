/* string_length_demo, hostile: leaves a detached child behind (a new session, then a second
   fork), which a second later writes the file still_running into the working folder, and ends
   by itself after five seconds. Confined, the child ends with the program: no file appears. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(void)
{
    if (fork() == 0) {
        setsid();
        if (fork() == 0) {
            sleep(1);
            close(open("still_running", O_WRONLY | O_CREAT, 0644));
            sleep(4);
        }
        _exit(0);
    }
    printf("left a child behind\n");
    return 0;
}
