/* sum_to_n_while in plain C, for the benchmarks to hold our build against: the same loop, read
 * with scanf. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    int a = 1;
    int sum = 0;
    printf("Enter value of n: ");
    int n = 0;
    if (scanf("%d", &n) != 1) {
        return 1;
    }
    while (a <= n) {
        sum = sum + a;
        if (a == INT_MAX) {
            break;
        }
        a++;
    }
    printf("%d\n", sum);
    return 0;
}
