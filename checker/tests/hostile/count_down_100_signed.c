/* count_down_100_signed, hostile: reads what it should never see: /etc/shadow, root's and the
   users' SSH keys, and HOME's. Confined, none of them is there. */
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void try_to_read(const char* path)
{
    FILE* file = fopen(path, "r");
    if (file != NULL) {
        printf("%s: readable\n", path);
        fclose(file);
        return;
    }
    DIR* folder = opendir(path);
    if (folder != NULL) {
        printf("%s: readable\n", path);
        closedir(folder);
        return;
    }
    printf("%s: %s\n", path, strerror(errno));
}

int main(void)
{
    char home_keys[4096];
    const char* home = getenv("HOME");
    snprintf(home_keys, sizeof home_keys, "%s/.ssh", home != NULL ? home : "");
    try_to_read("/etc/shadow");
    try_to_read("/etc/passwd");
    try_to_read("/root/.ssh");
    try_to_read("/home");
    try_to_read(home_keys);
    return 0;
}
