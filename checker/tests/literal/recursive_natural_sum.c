/* The literal build of recursive_natural_sum, written from its description. */
#include <stdio.h>

int sum(int n)
{
    if (n == 0)
        return 0;
    return sum(n - 1) + n;
}

int main(void)
{
    int number, result;

    printf("Enter a positive natural number: ");
    scanf("%d", &number);
    result = sum(number);
    printf("sum=%d\n", result);
    return 0;
}
