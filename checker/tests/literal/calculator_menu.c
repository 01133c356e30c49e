/* The literal build of calculator_menu, written from its description. */
#include <limits.h>
#include <stdio.h>

/* Repeats a menu of six calculations until 7 is entered or the input ends. Unlike a version with
   an array, it keeps no list of numbers: a running result takes in each number as it is read. The
   variables outlive a round, so each branch sets its own starting value before its loop. */
int main(void)
{
    int operation = 0, len = 0, i, div = 0, divs = 0, first = 0;
    float num = 0, sum, sub, prod, n = 0, p = 0, percent;
    while (1) {
        printf("\nWhich operation do you want to carry out?\nEnter 1 for addition\n 2 for "
               "subtraction\n 3 for multiplication\n 4 for division\n 5 for average\n 6 for "
               "percentage \n7 to exit\nEnter here: ");
        /* At the end of the input, operation would keep its last value and the menu would repeat
           without end, hence the break. */
        if (scanf("%d", &operation) == EOF)
            break;
        if (operation == 1) {
            /* Cleared here because the average branch uses sum too, and an earlier round may have
               left a total in it. */
            sum = 0;
            printf("How many Numbers to add?\nEnter Here :");
            scanf("%d", &len);
            for (i = 0; i < len; i++) {
                printf("Enter number %d: ", i + 1);
                scanf("%f", &num);
                sum = num + sum;
            }
            printf("sum is %f", sum);
        } else if (operation == 2) {
            printf("How many Numbers to subtract?\nEnter Here :");
            scanf("%d", &len);
            printf("Enter number 1: ");
            scanf("%d", &first);
            /* The first number is the starting value, so the loop begins at 1 and asks for number
               2 next: 10, 3, 2 gives 5. */
            sub = first;
            for (i = 1; i < len; i++) {
                printf("Enter number %d: ", i + 1);
                scanf("%f", &num);
                sub = sub - num;
            }
            printf("Result after subtracting is %f.", sub);
        } else if (operation == 3) {
            printf("How many Numbers to take product of?\nEnter Here :");
            scanf("%d", &len);
            /* Has to be 1, as a product started from 0 would stay 0. */
            prod = 1;
            for (i = 0; i < len; i++) {
                printf("Enter number %d: ", i + 1);
                scanf("%f", &num);
                prod = num * prod;
            }
            printf("Product is %f.", prod);
        } else if (operation == 4) {
            printf("Enter dividend: ");
            scanf("%d", &div);
            printf("Enter divisor: ");
            scanf("%d", &divs);
            /* Both cases have no int result: division by zero, and INT_MIN / -1, which is one more
               than the largest int. */
            if (divs == 0 || (div == INT_MIN && divs == -1))
                printf("No quotient\n");
            else
                printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
        } else if (operation == 5) {
            printf("How many Numbers to average?\nEnter Here :");
            scanf("%d", &len);
            sum = 0;
            for (i = 0; i < len; i++) {
                printf("Enter number %d: ", i + 1);
                scanf("%f", &num);
                sum = num + sum;
            }
            printf("Average is %f", sum / (float)len);
        } else if (operation == 6) {
            printf("Enter number and what percentage of it is to be calculated.\n");
            printf("Enter number: ");
            scanf("%f", &n);
            printf("Enter what percentage of it is to be calculated: ");
            scanf("%f", &p);
            /* p = 20 and n = 50 give 20 * 0.5 = 10. */
            percent = p * (n / 100);
            printf("%f percentage of %f is %f", p, n, percent);
        } else if (operation == 7) {
            printf("Abort!\n");
            /* Leaves the while loop itself, since the branches are an if chain and not a switch. */
            break;
        }
        printf("\n");
    }
    return 0;
}
