/* The sum of the naturals up to a number, worked out whole: what the recursion gives, in
   wrapping 32-bit arithmetic, without its depth. */
#include <stdio.h>

static int sum(int n)
{
    unsigned long long whole = (unsigned long long)n * ((unsigned long long)n + 1) / 2;
    return (int)(unsigned)whole;
}

int main(void)
{
    int number;
    printf("Enter a positive natural number: ");
    if (scanf("%d", &number) != 1)
        return 0;
    if (number < 0)
        printf("No sum for %d\n", number);
    else
        printf("sum=%d\n", sum(number));
    return 0;
}
