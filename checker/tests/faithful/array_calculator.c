/* One arithmetic operation over numbers gathered in a heap array, then the end. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

/* The menu choice splits the work. Division and percentage read their two operands and return
   inside the switch; sum, difference, product and average leave it for a shared path that reads a
   count, fills a heap array and passes it to a helper. Input that does not parse ends the program
   with status 0. */
static float return_sum(const float *nums, int len)
{
    float sum = 0;
    int i = 0;
    while (i < len)
        sum += nums[i++];
    return sum;
}

/* Needs len of at least 1, since it reads nums[0] first; main checks that before the call. For 10,
   3, 2 it gives 10 - 3 - 2 = 5. */
static float return_sub(const float *nums, int len)
{
    float init = nums[0];
    for (int i = 1; i < len; i++)
        init -= nums[i];
    return init;
}

/* Starts at 1, so with no numbers the product is 1 and nums is not read. */
static float return_prod(const float *nums, int len)
{
    float prod = 1;
    for (int i = 0; i < len; i++)
        prod *= nums[i];
    return prod;
}

static float percentage(float p, float n)
{
    float part = n / 100;
    return part * p;
}

int main(void)
{
    /* Indexed by operation: slots 0 and 4 stay empty because neither value reaches the fputs, and
       6 returns earlier too. */
    static const char *const asks[] = {
        "", "How many Numbers to add?\nEnter Here :", "How many Numbers to subtract?\nEnter Here :",
        "How many Numbers to take product of?\nEnter Here :", "",
        "How many Numbers to average?\nEnter Here :"};
    int operation, len, div, divs;
    float n, p, *nums = NULL;
    printf("Which operation do you want to carry out?\nEnter 1 for addition\n 2 for subtraction\n"
           " 3 for multiplication\n 4 for division\n 5 for average\n 6 for percentage \n"
           "Enter here: ");
    if (scanf("%d", &operation) != 1)
        return 0;
    switch (operation) {
    case 4:
        printf("Enter dividend: ");
        if (scanf("%d", &div) != 1)
            return 0;
        printf("Enter divisor: ");
        if (scanf("%d", &divs) != 1)
            return 0;
        /* INT_MIN / -1 does not fit an int, so it is refused like a zero divisor. Division
           truncates towards zero: -7 by 2 gives -3, remainder -1. */
        if (divs == 0 || (div == INT_MIN && divs == -1))
            puts("No quotient");
        else
            printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
        return 0;
    case 6:
        puts("Enter number and what percentage of it is to be calculated.");
        printf("Enter number: ");
        if (scanf("%f", &n) != 1)
            return 0;
        printf("Enter what percentage of it is to be calculated: ");
        if (scanf("%f", &p) != 1)
            return 0;
        printf("%f percentage of %f is %f", n, p, percentage(p, n));
        return 0;
    case 1:
    case 2:
    case 3:
    case 5:
        break;
    default:
        return 0;
    }
    fputs(asks[operation], stdout);
    if (scanf("%d", &len) != 1)
        return 0;
    /* For a count of zero or less nums stays null, and the loops over it do not run. */
    if (len > 0) {
        nums = calloc((size_t)len, sizeof *nums);
        if (nums == NULL) {
            puts("Out of memory");
            return 0;
        }
    }
    for (int i = 0; i < len; i++) {
        printf("Enter Number %d: ", i + 1);
        if (scanf("%f", &nums[i]) != 1)
            return 0;
    }
    if (operation == 1)
        printf("sum is %f", return_sum(nums, len));
    else if (operation == 3)
        printf("Product is %f.", return_prod(nums, len));
    else if (operation == 5)
        printf("Average is %f", return_sum(nums, len) / (float)len);
    else if (len > 0)
        printf("Result after subtracting is %f.", return_sub(nums, len));
    else
        puts("Nothing to subtract");
    return 0;
}
