/* count_up_n in plain C, for the benchmarks to hold our build against: the same loop, read
 * with scanf. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    printf("Enter value of n: ");
    int n = 0;
    if (scanf("%d", &n) != 1) {
        return 1;
    }
    int a = 1;
    while (a <= n) {
        printf("%d,", a);
        if (a == INT_MAX) {
            break;
        }
        a++;
    }
    printf("\n");
    return 0;
}
