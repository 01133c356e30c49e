/* Whether one character is a lowercase letter, an uppercase letter or neither. */
#include <stdio.h>

int main(void)
{
    char a;
    printf("Enter a character: ");
    if (scanf("%c", &a) != 1)
        return 0;
    unsigned char code = (unsigned char)a;
    const char *kind = code >= 'a' && code <= 'z'   ? "lowercase"
                       : code >= 'A' && code <= 'Z' ? "uppercase"
                                                    : "not an alphabet";
    printf("entered character '%c' is %s!\n", a, kind);
    return 0;
}
