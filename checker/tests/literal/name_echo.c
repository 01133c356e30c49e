/* The literal build of name_echo, written from its description. */
#include <stdio.h>

int main(void)
{
    char name[8] = "Merolan";
    printf("name: %s\n", name);
    return 0;
}
