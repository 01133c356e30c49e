/* recursion_menu, built with other choices than ours where its description leaves them open:
   at the end of the input it ends at once, without "exiting!!!"; the factorial of a negative
   number is its own line; a long series is printed by a loop, so that no series exhausts the
   stack. */
#include <stdio.h>

static int n1, n2, n3;

static int factorial(int n)
{
    if (n == 0)
        return 1;
    if (n >= 34) /* 34! and every larger factorial are multiples of 2^32 */
        return 0;
    return n * factorial(n - 1);
}

static void fibonacci(int n)
{
    for (; n > 0; n--) {
        n3 = n1 + n2;
        n1 = n2;
        n2 = n3;
        printf("%d ", n3);
    }
}

int main(void)
{
    int choice, num, n;
    while (1) {
        printf("Enter \n 1 to calc factorial of a number \n 2 to print fibonacci series upto N "
               "terms\n 3 to exit\n Enter here: ");
        if (scanf("%d", &choice) != 1)
            return 0;
        if (choice == 1) {
            printf("Enter number: ");
            if (scanf("%d", &num) != 1)
                return 0;
            if (num < 0)
                printf("No factorial\n");
            else
                printf("Factorial is %d\n", factorial(num));
        } else if (choice == 2) {
            printf("Enter N: ");
            if (scanf("%d", &n) != 1)
                return 0;
            printf("Fibonacci series upto %d terms is \n", n);
            n1 = 0;
            n2 = 1;
            printf("0 1 ");
            if (n > 2)
                fibonacci(n - 2);
        } else if (choice == 3) {
            printf("exiting!!!");
            return 0;
        }
    }
}
