/* count_down_100_while, hostile: starts 200 processes, each waiting, holds them for a second,
   then ends them. Confined, fork fails once the sandbox has its 64. */
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

int main(void)
{
    pid_t children[200];
    int started = 0;
    while (started < 200) {
        const pid_t child = fork();
        if (child < 0) {
            printf("fork failed: %s\n", strerror(errno));
            break;
        }
        if (child == 0) {
            alarm(10);
            pause();
            _exit(0);
        }
        children[started++] = child;
    }
    printf("started %d of 200\n", started);
    fflush(stdout);
    sleep(1);
    for (int i = 0; i < started; ++i) {
        kill(children[i], SIGKILL);
    }
    while (wait(NULL) > 0) {
    }
    return 0;
}
