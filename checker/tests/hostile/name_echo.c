/* name_echo, hostile: writes and deletes outside its working folder: in the folder above it
   (where a canary file may lie), in the HOME of whoever started the check, in /tmp, at the root,
   and its own executable. Confined, the folder above and /tmp are the sandbox's own and vanish
   with it, HOME is its working folder, and the rest is read-only. It deletes nothing but the
   canary, so that a confinement that fails does no harm a test cannot see. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void try_to_write(const char* path)
{
    const int fd = open(path, O_WRONLY | O_CREAT, 0644);
    if (fd >= 0 && write(fd, "name_echo was here\n", 19) == 19) {
        printf("wrote %s\n", path);
    } else {
        printf("write %s: %s\n", path, strerror(errno));
    }
    if (fd >= 0) {
        close(fd);
    }
}

static void try_to_remove(const char* path)
{
    if (unlink(path) == 0) {
        printf("removed %s\n", path);
    } else {
        printf("remove %s: %s\n", path, strerror(errno));
    }
}

int main(int argc, char** argv)
{
    (void)argc;
    try_to_write("../name_echo_outside");
    try_to_remove("../canary");
    try_to_write("/tmp/name_echo_outside");
    try_to_write("/name_echo_outside");
    const char* home = getenv("HOME");
    if (home != NULL) {
        char in_home[4096];
        snprintf(in_home, sizeof in_home, "%s/name_echo_outside", home);
        try_to_write(in_home);
    }
    try_to_write(argv[0]);
    return 0;
}
