/* Two integers shown, exchanged through their addresses, and shown again. */
#include <stdio.h>

static void swap(int *x, int *y)
{
    int t = *x;
    *x = *y;
    *y = t;
}

int main(void)
{
    int a, b;
    printf("Enter Value of a: ");
    if (scanf("%d", &a) != 1)
        return 0;
    printf("Enter Value of b: ");
    if (scanf("%d", &b) != 1)
        return 0;
    printf("Before swapping\n Value of a is %d \n Value of b is %d \n", a, b);
    swap(&a, &b);
    printf("After swapping\n Value of a is %d \n Value of b is %d", a, b);
    return 0;
}
