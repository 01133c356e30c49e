/* The literal build of sum_to_n_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int a = 1, n, sum = 0;

    printf("Enter value of n: ");
    scanf("%d", &n);
    while (a <= n) {
        sum = sum + a;
        if (a == n) /* the counter must not pass the largest integer */
            break;
        a = a + 1;
    }
    printf("%d\n", sum);
    return 0;
}
