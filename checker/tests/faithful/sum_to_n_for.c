/* The sum from 1 to a bound, in wrapping 32-bit arithmetic, worked out whole. */
#include <stdio.h>

int main(void)
{
    int n;
    printf("Enter value of n: ");
    if (scanf("%d", &n) != 1)
        return 0;
    unsigned long long whole = n > 0 ? (unsigned long long)n * ((unsigned long long)n + 1) / 2 : 0;
    printf("%d\n", (int)(unsigned)whole);
    return 0;
}
