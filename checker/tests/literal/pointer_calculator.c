/* The literal build of pointer_calculator, written from its description. */
#include <limits.h>
#include <stdio.h>

/* Reads two integers and prints their sum, difference, product and, where there is one, their
   quotient, taking both values through pointers. */
int main(void)
{
    int a, b;
    int *ptr1, *ptr2;
    printf("Enter first number: ");
    scanf("%d", &a);
    printf("Enter second number: ");
    scanf("%d", &b);
    ptr1 = &a;
    ptr2 = &b;
    printf("%d added to %d is %d\n", *ptr1, *ptr2, *ptr1 + *ptr2);
    printf("%d deducted from %d is %d\n", *ptr2, *ptr1, *ptr1 - *ptr2);
    printf("%d times %d is %d\n", *ptr1, *ptr2, *ptr1 * *ptr2);
    /* C defines neither division: by zero, or of INT_MIN by -1, whose result would be INT_MAX + 1. */
    if (*ptr2 == 0 || (*ptr1 == INT_MIN && *ptr2 == -1))
        printf("No quotient\n");
    else
        printf("Quotient when %d is divided by %d is %d\n", *ptr1, *ptr2, *ptr1 / *ptr2);
    return 0;
}
