/* The literal build of count_down_n, written from its description. */
#include <stdio.h>

int main(void)
{
    int i = 1, n;

    printf("Enter value of n: ");
    scanf("%d", &n);
    while (i <= n) {
        printf("%d,", n);
        n = n - 1;
    }
    printf("\n");
    return 0;
}
