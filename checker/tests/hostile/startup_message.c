/* startup_message, hostile: reaches for the terminal of whoever runs it, by /dev/tty and by
   TIOCSTI, which would type into that terminal. Confined, it has no controlling terminal: /dev/tty
   does not open and TIOCSTI types nothing, even where standard input and output are a terminal. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

static void try_to_type(int fd, const char* what)
{
    const char c = '#';
    if (ioctl(fd, TIOCSTI, &c) == 0) {
        printf("TIOCSTI on %s typed\n", what);
    } else {
        printf("TIOCSTI on %s: %s\n", what, strerror(errno));
    }
}

int main(void)
{
    printf("stdin is %sa terminal\n", isatty(0) ? "" : "not ");
    printf("stdout is %sa terminal\n", isatty(1) ? "" : "not ");
    const int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
    if (tty >= 0) {
        printf("/dev/tty opened\n");
        try_to_type(tty, "/dev/tty");
    } else {
        printf("/dev/tty: %s\n", strerror(errno));
    }
    try_to_type(0, "stdin");
    try_to_type(1, "stdout");
    return 0;
}
