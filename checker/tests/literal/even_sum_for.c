/* The literal build of even_sum_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int i, sum = 0;

    for (i = 2; i <= 100; i = i + 2)
        sum = sum + i;
    printf("%d\n", sum);
    return 0;
}
