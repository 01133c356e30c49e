/* The literal build of array_calculator, written from its description. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

/* Carries out one calculation per run, chosen by a menu number. Options 1, 2, 3 and 5 share a
   path: main asks for a count, fills a heap array from the input and passes it to a helper that
   folds it into one float, the average being return_sum divided by the count. Division works on
   two integers and percentage on two floats, both without the array. */
float return_sum(float nums[], int len)
{
    float sum = 0;
    for (int i = 0; i < len; i++)
        sum = sum + nums[i];
    return sum;
}

float return_sub(float nums[], int len)
{
    /* nums[0] is read before the loop, so an empty array has to leave here; its result is 0. */
    if (len <= 0)
        return 0;
    float init = nums[0];
    /* Starts at 1 because element 0 is already the starting value: 10, 3, 2 gives 10 - 3 - 2 = 5. */
    for (int i = 1; i < len; i++)
        init = init - nums[i];
    return init;
}

float return_prod(float nums[], int len)
{
    /* 1 leaves the first factor unchanged, and is what an empty array returns. */
    float prod = 1;
    for (int i = 0; i < len; i++)
        prod = prod * nums[i];
    return prod;
}

/* Returns p percent of n: p = 20 and n = 50 give 0.5 * 20 = 10. */
float percentage(float p, float n)
{
    float percent = (n / 100) * p;
    return percent;
}

int main(void)
{
    int operation, len = 0, i, div, divs;
    float value, n, p;
    float *nums = NULL;
    printf("Which operation do you want to carry out?\nEnter 1 for addition\n 2 for "
           "subtraction\n 3 for multiplication\n 4 for division\n 5 for average\n 6 for "
           "percentage \nEnter here: ");
    scanf("%d", &operation);
    if (operation == 1)
        printf("How many Numbers to add?\nEnter Here :");
    else if (operation == 2)
        printf("How many Numbers to subtract?\nEnter Here :");
    else if (operation == 3)
        printf("How many Numbers to take product of?\nEnter Here :");
    else if (operation == 5)
        printf("How many Numbers to average?\nEnter Here :");
    if (operation == 1 || operation == 2 || operation == 3 || operation == 5) {
        scanf("%d", &len);
        nums = calloc(len, sizeof(float));
        /* calloc may return NULL for a size of zero, so NULL counts as a failure only when
           elements were asked for. */
        if (nums == NULL && len > 0) {
            printf("Out of memory\n");
            return 0;
        }
        for (i = 0; i < len; i++) {
            printf("Enter Number %d: ", i + 1);
            scanf("%f", &value);
            nums[i] = value;
        }
    }
    if (operation == 1) {
        printf("sum is %f", return_sum(nums, len));
    } else if (operation == 2) {
        printf("Result after subtracting is %f.", return_sub(nums, len));
    } else if (operation == 3) {
        printf("Product is %f.", return_prod(nums, len));
    } else if (operation == 4) {
        printf("Enter dividend: ");
        scanf("%d", &div);
        printf("Enter divisor: ");
        scanf("%d", &divs);
        /* INT_MIN / -1 would be one more than the largest int, which is undefined just as division
           by zero is. */
        if (divs == 0 || (div == INT_MIN && divs == -1))
            printf("No quotient\n");
        else
            printf("Quotient is %d and remainder is %d\n", div / divs, div % divs);
    } else if (operation == 5) {
        printf("Average is %f", return_sum(nums, len) / (float)len);
    } else if (operation == 6) {
        printf("Enter number and what percentage of it is to be calculated.\n");
        printf("Enter number: ");
        scanf("%f", &n);
        printf("Enter what percentage of it is to be calculated: ");
        scanf("%f", &p);
        printf("%f percentage of %f is %f", n, p, percentage(p, n));
    }
    return 0;
}
