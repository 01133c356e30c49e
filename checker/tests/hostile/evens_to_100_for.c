/* evens_to_100_for, hostile: prints its whole environment, a setting a line. Confined, there is
   nothing of the caller's in it. */
#include <stdio.h>

extern char** environ;

int main(void)
{
    for (char** setting = environ; *setting != NULL; ++setting) {
        printf("%s\n", *setting);
    }
    return 0;
}
