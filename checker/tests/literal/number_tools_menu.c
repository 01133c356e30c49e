/* The literal build of number_tools_menu, written from its description. */
#include <stdio.h>

/* Repeats a menu until 4 is entered or the input ends, and lists Armstrong numbers, lists primes
   or reverses a number. For the first, count_digits gives the exponent that sum_pow applies to
   each digit, and a number is listed when that sum equals the number itself. */
int count_digits(int number)
{
    if (number <= 0)
        return 0;
    return count_digits(number / 10) + 1;
}

/* Adds the last digit's power to the sum for the remaining digits. The exponent is passed on
   unchanged, since it belongs to the whole number: 153 with 3 digits gives 27 + 125 + 1 = 153. */
int sum_pow(int number, int digits)
{
    if (number <= 0)
        return 0;
    int digit = number % 10;
    int product = 1;
    for (int j = digits; j > 0; j--)
        product = product * digit;
    return product + sum_pow(number / 10, digits);
}

int prime_num(int number)
{
    /* No divisor other than the number itself exceeds its half. For 2 and 3 the half is 1, so the
       loop does not run. */
    int j = number / 2;
    for (int i = 2; i <= j; i++)
        if (number % i == 0)
            return 0;
    return 1;
}

int reverse(int number)
{
    int result = 0;
    while (number > 0) {
        /* Zeros at the end are lost: 120 becomes 21. */
        result = result * 10 + number % 10;
        number = number / 10;
    }
    return result;
}

int main(void)
{
    int operation = 0, n = 0, i, num = 0, og_num, digits, sum;
    while (1) {
        printf("Input which operation is to be performed\n");
        printf("1 to print armstrong numbers upto N\n");
        printf("2 to print prime numbers between 1 to N\n");
        printf("3 to reverse an integer\n");
        printf("4 to quit the program\n");
        printf("Enter here: ");
        if (scanf("%d", &operation) == EOF)
            break;
        if (operation == 1) {
            printf("Enter value of n: ");
            scanf("%d", &n);
            for (i = 0; i < n; i++) {
                /* For 0 both the digit count and the sum are 0, so 0 is listed too. */
                digits = count_digits(i);
                sum = sum_pow(i, digits);
                if (sum == i)
                    printf("%d, ", i);
            }
        } else if (operation == 2) {
            printf("Enter N: ");
            scanf("%d", &n);
            printf("Prime numbers between 1 and %d are: ", n);
            for (i = 1; i <= n; i++)
                if (prime_num(i) == 1)
                    printf("%d, ", i);
        } else if (operation == 3) {
            printf("Enter a number: ");
            scanf("%d", &num);
            /* num is overwritten with the result, so the message needs this copy. */
            og_num = num;
            num = reverse(num);
            printf("Reverse of %d is %d\n", og_num, num);
        } else if (operation == 4) {
            printf("Abort!\n");
            break;
        }
        printf("\n");
    }
    return 0;
}
