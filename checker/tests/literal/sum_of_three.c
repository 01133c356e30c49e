/* The literal build of sum_of_three, written from its description. */
#include <stdio.h>

int main(void)
{
    int i, j, k;

    printf("Enter first number: ");
    scanf("%d", &i);
    printf("Enter second number: ");
    scanf("%d", &j);
    printf("Enter third number: ");
    scanf("%d", &k);
    printf("Sum is %d\n", i + j + k);
    return 0;
}
