/* The literal build of evens_to_100_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int a = 2, n = 100;

    while (a <= n) {
        printf("%d,", a);
        a = a + 2;
    }
    printf("\n");
    return 0;
}
