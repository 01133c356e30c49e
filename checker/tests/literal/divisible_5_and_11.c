/* The literal build of divisible_5_and_11, written from its description. */
#include <stdio.h>

int main(void)
{
    int num;

    printf("Enter a number: ");
    scanf("%d", &num);
    if (num % 5 == 0 && num % 11 == 0)
        printf("%d is divisible by 5 and 11", num);
    else
        printf("%d is not divisible by 5 and 11", num);
    printf("\n");
    return 0;
}
