/* The larger of two integers, or that they are equal. */
#include <stdio.h>

int main(void)
{
    int a, b;
    printf("\nEnter the first number: ");
    if (scanf("%d", &a) != 1)
        return 0;
    printf("Enter the second number: ");
    if (scanf("%d", &b) != 1)
        return 0;
    if (a == b)
        printf("Entered numbers are equal");
    else
        printf("\n%d is the maximum number", a > b ? a : b);
    printf("\n");
    return 0;
}
