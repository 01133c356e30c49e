/* Sum, difference, product and quotient of two integers, read through pointers. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    int a, b;
    printf("Enter first number: ");
    if (scanf("%d", &a) != 1)
        return 0;
    printf("Enter second number: ");
    if (scanf("%d", &b) != 1)
        return 0;
    const int *ptr1 = &a, *ptr2 = &b;
    printf("%d added to %d is %d\n", *ptr1, *ptr2, *ptr1 + *ptr2);
    printf("%d deducted from %d is %d\n", *ptr2, *ptr1, *ptr1 - *ptr2);
    printf("%d times %d is %d\n", *ptr1, *ptr2, *ptr1 * *ptr2);
    if (*ptr2 == 0 || (*ptr1 == INT_MIN && *ptr2 == -1))
        puts("No quotient");
    else
        printf("Quotient when %d is divided by %d is %d\n", *ptr1, *ptr2, *ptr1 / *ptr2);
    return 0;
}
