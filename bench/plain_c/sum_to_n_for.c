/* sum_to_n_for in plain C, for the benchmarks to hold our build against: the same loop, read
 * with scanf. */
#include <stdio.h>

int main(void)
{
    int sum = 0;
    printf("Enter value of n: ");
    int n = 0;
    if (scanf("%d", &n) != 1) {
        return 1;
    }
    for (; n > 0; n--) {
        sum = sum + n;
    }
    printf("%d\n", sum);
    return 0;
}
