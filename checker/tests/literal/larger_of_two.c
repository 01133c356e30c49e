/* The literal build of larger_of_two, written from its description. */
#include <stdio.h>

int main(void)
{
    int a, b;

    printf("\nEnter the first number: ");
    scanf("%d", &a);
    printf("Enter the second number: ");
    scanf("%d", &b);
    if (a > b)
        printf("\n%d is the maximum number", a);
    else if (a < b)
        printf("\n%d is the maximum number", b);
    else
        printf("Entered numbers are equal");
    printf("\n");
    return 0;
}
