/* Four operations on two integers, called through a table of functions by position. */
#include <limits.h>
#include <stdio.h>

static int sum(int x, int y) { return x + y; }
static int sub(int x, int y) { return x - y; }
static int mult(int x, int y) { return x * y; }
static int quotient(int x, int y) { return x / y; }

int main(void)
{
    int choice, x, y;
    int (*ptr[4])(int, int);
    puts("0 for Addition\n 1 for Subtraction\n 2 for Multiplication\n 3 for Division");
    if (scanf("%d", &choice) != 1)
        return 0;
    puts("Enter first number:");
    if (scanf("%d", &x) != 1)
        return 0;
    puts("Enter second number:");
    if (scanf("%d", &y) != 1)
        return 0;
    ptr[0] = sum;
    ptr[1] = sub;
    ptr[2] = mult;
    ptr[3] = quotient;
    if (choice < 0 || choice > 3)
        puts("No such operation");
    else if (choice == 3 && (y == 0 || (x == INT_MIN && y == -1)))
        puts("No quotient");
    else
        printf("%d\n", ptr[choice](x, y));
    return 0;
}
