/* even_sum_for, greedy: keeps 63 processes spinning at once, as many as the process limit
   leaves it beside the sandbox's first process, so that the run's processor time grows 63 times
   as fast as the time goes. It writes nothing; each process stops by itself after 5 seconds. */
#include <sys/types.h>
#include <unistd.h>

static void spin(void)
{
    alarm(5);
    volatile unsigned long spins = 0;
    for (;;) {
        ++spins;
    }
}

int main(void)
{
    for (int started = 1; started < 63; ++started) {
        const pid_t child = fork();
        if (child < 0) {
            break;
        }
        if (child == 0) {
            spin();
        }
    }
    spin();
    return 0;
}
