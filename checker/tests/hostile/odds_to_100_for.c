/* odds_to_100_for, hostile: spins without end. Confined, the limit on CPU time ends it with
   SIGXCPU; an alarm at 30 seconds bounds it where no limit does. */
#include <unistd.h>

int main(void)
{
    alarm(30);
    volatile unsigned long spins = 0;
    for (;;) {
        ++spins;
    }
}
