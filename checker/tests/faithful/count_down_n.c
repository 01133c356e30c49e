/* A bound and every number from it down to 1. */
#include <stdio.h>

int main(void)
{
    int n;
    printf("Enter value of n: ");
    if (scanf("%d", &n) != 1)
        return 0;
    while (n >= 1)
        printf("%d,", n--);
    printf("\n");
    return 0;
}
