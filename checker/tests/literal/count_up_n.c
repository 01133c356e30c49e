/* The literal build of count_up_n, written from its description. */
#include <stdio.h>

int main(void)
{
    int a = 1, n;

    printf("Enter value of n: ");
    scanf("%d", &n);
    while (a <= n) {
        printf("%d,", a);
        if (a == n) /* the counter must not pass the largest integer */
            break;
        a = a + 1;
    }
    printf("\n");
    return 0;
}
