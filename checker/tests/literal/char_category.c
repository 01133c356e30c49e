/* The literal build of char_category, written from its description. */
#include <stdio.h>

int main(void)
{
    char a;

    printf("Enter a character: ");
    scanf("%c", &a);
    printf("Entered character is ");
    if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z'))
        printf("an alphabet");
    else if (a >= '0' && a <= '9')
        printf("a number");
    else
        printf("a special character");
    printf("\n");
    return 0;
}
