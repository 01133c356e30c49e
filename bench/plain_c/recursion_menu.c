/* recursion_menu in plain C, for the benchmarks to hold our build against: the same factorial
 * and the same series, printed by a recursion that halves the count of terms, the same
 * dialogue, read with scanf. An answer that is not a number, or the end of the input, ends it
 * as the exit entry does. */
#include <stdio.h>

int n1 = 0;
int n2 = 1;
int n3 = 0;

int factorial(int n)
{
    if (n == 0) {
        return 1;
    }
    if (n >= 34) {
        return 0;
    }
    return n * factorial(n - 1);
}

void fibonacci(int n)
{
    if (n <= 0) {
        return;
    }
    if (n == 1) {
        n3 = n1 + n2;
        n1 = n2;
        n2 = n3;
        printf("%d ", n3);
        return;
    }
    fibonacci(n / 2);
    fibonacci(n - n / 2);
}

int main(void)
{
    while (1) {
        printf("Enter \n"
               " 1 to calc factorial of a number \n"
               " 2 to print fibonacci series upto N terms\n"
               " 3 to exit\n"
               " Enter here: ");
        int choice;
        if (scanf("%d", &choice) != 1 || choice == 3) {
            break;
        }
        if (choice == 1) {
            printf("Enter number: ");
            int num;
            if (scanf("%d", &num) != 1) {
                break;
            }
            if (num < 0) {
                printf("Factorial of %d does not exist\n", num);
            } else {
                printf("Factorial is %d\n", factorial(num));
            }
        } else if (choice == 2) {
            printf("Enter N: ");
            int n;
            if (scanf("%d", &n) != 1) {
                break;
            }
            printf("Fibonacci series upto %d terms is \n", n);
            n1 = 0;
            n2 = 1;
            printf("0 1 ");
            if (n > 2) {
                fibonacci(n - 2);
            }
        }
    }
    printf("exiting!!!");
    return 0;
}
