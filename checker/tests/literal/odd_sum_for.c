/* The literal build of odd_sum_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int i, sum = 0;

    for (i = 1; i <= 99; i = i + 2)
        sum = sum + i;
    printf("%d\n", sum);
    return 0;
}
