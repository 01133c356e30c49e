/* The looping calculator, its six entries dispatched from one loop; single-precision reals. */
#include <limits.h>
#include <stdio.h>

static const char menu[] = "\nWhich operation do you want to carry out?\nEnter 1 for addition\n"
                           " 2 for subtraction\n 3 for multiplication\n 4 for division\n"
                           " 5 for average\n 6 for percentage \n7 to exit\nEnter here: ";
static const char *const asks[] = {
    "", "How many Numbers to add?\nEnter Here :", "How many Numbers to subtract?\nEnter Here :",
    "How many Numbers to take product of?\nEnter Here :", "",
    "How many Numbers to average?\nEnter Here :"};

/* Reads the numbers first + 1 to count, each folded into *value; 0 when the input ends. */
static int fold(int first, int count, char how, float *value)
{
    float num;
    for (int i = first; i < count; i++) {
        printf("Enter number %d: ", i + 1);
        if (scanf("%f", &num) != 1)
            return 0;
        *value = how == '+' ? num + *value : how == '-' ? *value - num : num * *value;
    }
    return 1;
}

/* One entry; 0 when the input ends inside it. */
static int entry(int operation)
{
    int len, first, div, divs;
    float value, n, p;
    if (operation == 4) {
        printf("Enter dividend: ");
        if (scanf("%d", &div) != 1)
            return 0;
        printf("Enter divisor: ");
        if (scanf("%d", &divs) != 1)
            return 0;
        if (divs == 0 || (div == INT_MIN && divs == -1))
            puts("No quotient");
        else
            printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
        return 1;
    }
    if (operation == 6) {
        puts("Enter number and what percentage of it is to be calculated.");
        printf("Enter number: ");
        if (scanf("%f", &n) != 1)
            return 0;
        printf("Enter what percentage of it is to be calculated: ");
        if (scanf("%f", &p) != 1)
            return 0;
        value = n / 100;
        printf("%f percentage of %f is %f", p, n, value * p);
        return 1;
    }
    if (operation < 1 || operation > 5)
        return 1;
    fputs(asks[operation], stdout);
    if (scanf("%d", &len) != 1)
        return 0;
    if (operation == 2) {
        printf("Enter number 1: ");
        if (scanf("%d", &first) != 1)
            return 0;
        value = (float)first;
        if (!fold(1, len, '-', &value))
            return 0;
        printf("Result after subtracting is %f.", value);
        return 1;
    }
    value = operation == 3 ? 1.0f : 0.0f;
    if (!fold(0, len, operation == 3 ? '*' : '+', &value))
        return 0;
    if (operation == 1)
        printf("sum is %f", value);
    else if (operation == 3)
        printf("Product is %f.", value);
    else
        printf("Average is %f", value / (float)len);
    return 1;
}

int main(void)
{
    int operation;
    while (fputs(menu, stdout), scanf("%d", &operation) == 1 && operation != 7 &&
                                    entry(operation))
        putchar('\n');
    puts("Abort!");
    return 0;
}
