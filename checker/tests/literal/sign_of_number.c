/* The literal build of sign_of_number, written from its description. */
#include <stdio.h>

int main(void)
{
    int num;

    printf("Enter a number: ");
    scanf("%d", &num);
    printf("The entered number '%d' is ", num);
    if (num > 0)
        printf("positive!");
    else if (num < 0)
        printf("negative!");
    else
        printf("zero!");
    return 0;
}
