/* The literal build of string_length_demo, written from its description. */
#include <stdio.h>
#include <string.h>

int main(void)
{
    char string1[13] = "Hello world!";
    printf("Length of string is %ld\n", (long)strlen(string1));
    return 0;
}
