/* The literal build of even_sum_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int a = 2, n = 100, sum = 0;

    while (a <= n) {
        sum = sum + a;
        a = a + 2;
    }
    printf("%d\n", sum);
    return 0;
}
