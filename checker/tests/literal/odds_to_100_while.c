/* The literal build of odds_to_100_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int a = 1, n = 99;

    while (a <= n) {
        printf("%d,", a);
        a = a + 2;
    }
    printf("\n");
    return 0;
}
