/* Every number from 1 up to a bound. */
#include <stdio.h>

int main(void)
{
    int n;
    printf("Enter value of n: ");
    if (scanf("%d", &n) != 1)
        return 0;
    for (long long a = 1; a <= n; a++)
        printf("%lld,", a);
    printf("\n");
    return 0;
}
