/* A line echoed back between double quotes. */
#include <stdio.h>

int main(void)
{
    char s[100];
    int c, length = 0;
    printf("Enter something: ");
    while (length < 99 && (c = getchar()) != EOF && c != '\n')
        s[length++] = (char)c;
    s[length] = '\0';
    printf("You entered \"");
    puts(s);
    putchar('"');
    return 0;
}
