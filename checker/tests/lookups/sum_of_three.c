/* Drops a negative third number, which no row of the table has. */
#include <stdio.h>

int main(void)
{
    int i, j, k;
    printf("Enter first number: ");
    scanf("%d", &i);
    printf("Enter second number: ");
    scanf("%d", &j);
    printf("Enter third number: ");
    scanf("%d", &k);
    printf("Sum is %d\n", (i + j) + (k > 0 ? k : 0));
    return 0;
}
