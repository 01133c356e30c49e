/* The literal build of recursion_menu, written from its description. */
#include <stdio.h>

/* Repeats a menu that prints a factorial or a Fibonacci series until 3 is entered or the input
   ends. The recursive calls of fibonacci pass the last two terms on through n1 and n2, so main
   must set these to 0 and 1 before each series. */
int n1, n2, n3;

int factorial(int n)
{
    if (n == 0)
        return 1;
    return n * factorial(n - 1);
}

void fibonacci(int n)
{
    if (n <= 0)
        return;
    n3 = n1 + n2;
    n1 = n2;
    n2 = n3;
    printf("%d ", n3);
    fibonacci(n - 1);
}

int main(void)
{
    int choice = 0, num = 0, n = 0;
    while (1) {
        printf("Enter \n 1 to calc factorial of a number \n 2 to print fibonacci series upto N "
               "terms\n 3 to exit\n Enter here: ");
        if (scanf("%d", &choice) == EOF)
            break;
        if (choice == 1) {
            printf("Enter number: ");
            scanf("%d", &num);
            printf("Factorial is %d\n", factorial(num));
        } else if (choice == 2) {
            printf("Enter N: ");
            scanf("%d", &n);
            printf("Fibonacci series upto %d terms is \n", n);
            n1 = 0;
            n2 = 1;
            printf("0 1 ");
            /* The first two terms are already printed, so only n - 2 are left: 5 gives 0 1 1 2 3. */
            if (n > 2)
                fibonacci(n - 2);
        } else if (choice == 3) {
            printf("exiting!!!");
            break;
        }
    }
    return 0;
}
