/* The literal build of function_table_calculator, written from its description. */
#include <limits.h>
#include <stdio.h>

/* Applies one of four integer operations to two numbers by calling through a table of function
   pointers. The menu number is the index into the table, so the order in which main fills it must
   match the menu text. */
int sum(int x, int y)
{
    return x + y;
}

int sub(int x, int y)
{
    return x - y;
}

int mult(int x, int y)
{
    return x * y;
}

int div(int x, int y)
{
    return x / y;
}

int main(void)
{
    int choice, x, y;
    int (*ptr[4])(int, int);
    printf("0 for Addition\n 1 for Subtraction\n 2 for Multiplication\n 3 for Division\n");
    scanf("%d", &choice);
    printf("Enter first number:\n");
    scanf("%d", &x);
    printf("Enter second number:\n");
    scanf("%d", &y);
    ptr[0] = sum;
    ptr[1] = sub;
    ptr[2] = mult;
    ptr[3] = div;
    /* The range is tested before choice is used as an index, and the operands before div can run
       with no valid quotient. */
    if (choice < 0 || choice > 3)
        printf("No such operation\n");
    else if (choice == 3 && (y == 0 || (x == INT_MIN && y == -1)))
        printf("No quotient\n");
    else
        printf("%d\n", ptr[choice](x, y));
    return 0;
}
