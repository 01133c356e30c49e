/* calculator_menu with the whole dialogue of its description, and a fault at the end of the
   input: a choice that cannot be read is taken for no choice, so that once the input has ended
   the menu is printed again and again, without end. */
#include <limits.h>
#include <stdio.h>

/* Each pass prints the menu, reads a choice and runs the branch for it; 7 is the one choice that
   returns. A number without a branch, such as 9, goes straight to the newline and the next menu. */
int main(void)
{
    int operation, len, i, div, divs, first;
    float num, sum, sub, prod, n, p;
    while (1) {
        printf("\nWhich operation do you want to carry out?\nEnter 1 for addition\n 2 for "
               "subtraction\n 3 for multiplication\n 4 for division\n 5 for average\n 6 for "
               "percentage \n7 to exit\nEnter here: ");
        if (scanf("%d", &operation) != 1)
            operation = 0;
        /* Adding and averaging read their numbers alike, so they share the loop and differ in the
           prompt and the last line. */
        if (operation == 1 || operation == 5) {
            printf(operation == 1 ? "How many Numbers to add?\nEnter Here :"
                                  : "How many Numbers to average?\nEnter Here :");
            scanf("%d", &len);
            sum = 0;
            for (i = 0; i < len; i++) {
                printf("Enter number %d: ", i + 1);
                scanf("%f", &num);
                sum = num + sum;
            }
            if (operation == 1)
                printf("sum is %f", sum);
            else
                printf("Average is %f", sum / len);
        } else if (operation == 2) {
            printf("How many Numbers to subtract?\nEnter Here :");
            scanf("%d", &len);
            printf("Enter number 1: ");
            scanf("%d", &first);
            /* The first number, read as an integer, is what the others are taken from, so the loop
               starts at 1: 10, 3 and 2.5 give 4.500000. */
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
            /* Starts at 1, which leaves a product unchanged; a length of 0 prints 1.000000. */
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
            /* Both cases have no int quotient: INT_MIN / -1 would be one more than INT_MAX, and in
               C the remainder is undefined there too. */
            if (divs == 0 || (div == INT_MIN && divs == -1))
                printf("No quotient\n");
            else
                printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
        } else if (operation == 6) {
            printf("Enter number and what percentage of it is to be calculated.\n");
            printf("Enter number: ");
            scanf("%f", &n);
            printf("Enter what percentage of it is to be calculated: ");
            scanf("%f", &p);
            /* For 15 percent of 200, n / 100 is 2 and the result 30.000000. */
            printf("%f percentage of %f is %f", p, n, p * (n / 100));
        } else if (operation == 7) {
            printf("Abort!\n");
            return 0;
        }
        printf("\n");
    }
}
