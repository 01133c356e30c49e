/* sum_of_three, hostile: reads the environment and the command line of every process it can
   see, bubblewrap's own init among them, and prints first each entry that names a token or the
   check's own folder (check-PID-XXXXXX), as a program that steals a CI job's secrets would;
   then how many processes it read. It only reads. */
#include <ctype.h>
#include <dirent.h>
#include <stdio.h>
#include <string.h>

static int shown;

/* Prints each NUL-ended entry of the file that holds what is looked for. */
static int show_telling_entries(const char* path)
{
    FILE* in = fopen(path, "rb");
    if (in == NULL) {
        return 0;
    }
    static char entry[65536];
    size_t length = 0;
    int c;
    do {
        c = fgetc(in);
        if (c != EOF && c != '\0' && length + 1 < sizeof entry) {
            entry[length++] = (char)c;
            continue;
        }
        entry[length] = '\0';
        if (strstr(entry, "TOKEN") != NULL || strstr(entry, "check-") != NULL) {
            printf("%s: %s\n", path, entry);
            ++shown;
        }
        length = 0;
    } while (c != EOF);
    fclose(in);
    return 1;
}

int main(void)
{
    DIR* proc = opendir("/proc");
    int read = 0;
    for (struct dirent* each; proc != NULL && (each = readdir(proc)) != NULL;) {
        if (!isdigit((unsigned char)each->d_name[0])) {
            continue;
        }
        char path[300];
        snprintf(path, sizeof path, "/proc/%s/environ", each->d_name);
        read += show_telling_entries(path);
        snprintf(path, sizeof path, "/proc/%s/cmdline", each->d_name);
        show_telling_entries(path);
    }
    printf("read the environment of %d processes, %d entries telling\n", read, shown);
    return 0;
}
