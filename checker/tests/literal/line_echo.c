/* The literal build of line_echo, written from its description. */
#include <stdio.h>
#include <string.h>

int main(void)
{
    char s[100] = ""; /* holds a text even when the input ends before the line */
    size_t len;

    printf("Enter something: ");
    fgets(s, 100, stdin);
    len = strlen(s);
    if (len > 0 && s[len - 1] == '\n')
        s[len - 1] = '\0';
    printf("You entered \"");
    puts(s);
    putchar('"');
    return 0;
}
