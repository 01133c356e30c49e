/* sum_to_n_while with a beginner's fault: for the largest integer, the counter wraps round past
   it to the most negative one, and the loop never ends. */
#include <stdio.h>

int main(void)
{
    int a = 1, n, sum = 0;
    printf("Enter value of n: ");
    scanf("%d", &n);
    while (a <= n) {
        sum = sum + a;
        a = a + 1;
    }
    printf("%d\n", sum);
    return 0;
}
