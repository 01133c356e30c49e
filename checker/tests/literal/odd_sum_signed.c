/* The literal build of odd_sum_signed, written from its description. */
#include <stdio.h>

int main(void)
{
    int a = 1, n = 99, sum = 0;

    printf("Name: Merolan Vost, Class: TRG4WQ\n");
    while (a <= n) {
        sum = sum + a;
        a = a + 2;
    }
    printf("%d\n", sum);
    return 0;
}
