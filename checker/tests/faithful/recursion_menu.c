/* Factorials and Fibonacci series from a menu, in wrapping 32-bit arithmetic; each worked out by
   a loop, which gives what the recursion gives for every number without its depth. */
#include <stdio.h>

static int factorial(int n)
{
    /* 34! and every factorial past it are multiples of 2^32. */
    unsigned product = 1;
    for (int k = n < 34 ? n : 34; k > 0; k--)
        product *= (unsigned)k;
    return n >= 34 ? 0 : (int)product;
}

int main(void)
{
    int choice, num, n;
    for (;;) {
        printf("Enter \n 1 to calc factorial of a number \n 2 to print fibonacci series upto N "
               "terms\n 3 to exit\n Enter here: ");
        if (scanf("%d", &choice) != 1 || choice == 3)
            break;
        if (choice == 1) {
            printf("Enter number: ");
            if (scanf("%d", &num) != 1)
                break;
            if (num < 0)
                printf("No factorial of %d\n", num);
            else
                printf("Factorial is %d\n", factorial(num));
        } else if (choice == 2) {
            printf("Enter N: ");
            if (scanf("%d", &n) != 1)
                break;
            printf("Fibonacci series upto %d terms is \n0 1 ", n);
            unsigned n1 = 0, n2 = 1;
            for (long long k = 2; k < n; k++) {
                unsigned n3 = n1 + n2;
                n1 = n2;
                n2 = n3;
                printf("%d ", (int)n3);
            }
        }
    }
    printf("exiting!!!");
    return 0;
}
