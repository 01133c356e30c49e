/* Whether one character is a letter, a digit or a special character. */
#include <stdio.h>

int main(void)
{
    char a;
    printf("Enter a character: ");
    if (scanf("%c", &a) != 1)
        return 0;
    int code = (unsigned char)a;
    int letter = (code | 0x20) >= 'a' && (code | 0x20) <= 'z';
    printf("Entered character is %s\n", letter                         ? "an alphabet"
                                         : code >= '0' && code <= '9' ? "a number"
                                                                      : "a special character");
    return 0;
}
