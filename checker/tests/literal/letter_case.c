/* The literal build of letter_case, written from its description. */
#include <stdio.h>

int main(void)
{
    char a;

    printf("Enter a character: ");
    scanf("%c", &a);
    printf("entered character '%c' is ", a);
    if (a >= 'a' && a <= 'z')
        printf("lowercase");
    else if (a >= 'A' && a <= 'Z')
        printf("uppercase");
    else
        printf("not an alphabet");
    printf("!\n");
    return 0;
}
