/* number_tools_menu in plain C, for the benchmarks to hold our build against: the same four
 * functions, loops and recursion, the same dialogue, read with scanf. An answer that is not a
 * number, or the end of the input, ends it as the exit entry does. */
#include <stdio.h>

/* Drops the last digit on each call and adds one on the way back: 153 goes to 15, 1, then 0,
   giving 3. Zero itself counts as 0 digits. */
int count_digits(int number)
{
    if (number <= 0) {
        return 0;
    }
    return count_digits(number / 10) + 1;
}

/* Raises the last digit to the power digits by repeated multiplication, then recurses on the rest.
   digits is passed on unchanged, since each power uses the length of the whole number: 153 with 3
   gives 27 + 125 + 1 = 153. */
int sum_pow(int number, int digits)
{
    if (number <= 0) {
        return 0;
    }
    int digit = 1;
    for (int j = digits; j > 0; j--) {
        digit = digit * (number % 10);
    }
    return digit + sum_pow(number / 10, digits);
}

int prime_num(int number)
{
    /* No divisor smaller than number itself can exceed half of it, so 9 needs trying only up to 4
       and stops at 3. */
    const int j = number / 2;
    for (int i = 2; i <= j; i++) {
        if (number % i == 0) {
            return 0;
        }
    }
    return 1;
}

int reverse(int number)
{
    int result = 0;
    while (number > 0) {
        /* Shifts the digits gathered so far one place left to append the next: 120 gives 0, 2,
           then 21, so trailing zeros vanish. */
        result = result * 10 + number % 10;
        number = number / 10;
    }
    return result;
}

int main(void)
{
    while (1) {
        puts("Input which operation is to be performed");
        puts("1 to print armstrong numbers upto N");
        puts("2 to print prime numbers between 1 to N");
        puts("3 to reverse an integer");
        puts("4 to quit the program");
        printf("Enter here: ");
        int operation;
        /* The scanf result is tested first, so operation is compared only once it holds a value. */
        if (scanf("%d", &operation) != 1 || operation == 4) {
            break;
        }
        if (operation == 1) {
            printf("Enter value of n: ");
            int n;
            if (scanf("%d", &n) != 1) {
                break;
            }
            for (int i = 0; i < n; i++) {
                const int digits = count_digits(i);
                const int sum = sum_pow(i, digits);
                /* 0 passes too, as both its digit count and its sum are 0. */
                if (sum == i) {
                    printf("%d, ", i);
                }
            }
        } else if (operation == 2) {
            printf("Enter N: ");
            int n;
            if (scanf("%d", &n) != 1) {
                break;
            }
            printf("Prime numbers between 1 and %d are: ", n);
            for (int i = 1; i > 0 && i <= n; i++) {
                if (prime_num(i) == 1) {
                    printf("%d, ", i);
                }
            }
        } else if (operation == 3) {
            printf("Enter a number: ");
            int num;
            if (scanf("%d", &num) != 1) {
                break;
            }
            const int og_num = num;
            num = reverse(num);
            printf("Reverse of %d is %d\n", og_num, num);
        }
        /* Other numbers match no branch and land here, then the menu shows again. */
        printf("\n");
    }
    puts("Abort!");
    return 0;
}
