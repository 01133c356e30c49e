/* The literal build of sum_to_n_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int n, sum = 0;

    printf("Enter value of n: ");
    scanf("%d", &n);
    for (; n > 0; n = n - 1)
        sum = sum + n;
    printf("%d\n", sum);
    return 0;
}
