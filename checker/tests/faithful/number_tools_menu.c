/* Armstrong numbers below a bound, the numbers to a bound that pass a trial division, and the
   reverse of an integer, from a menu; the digit functions by loops, in wrapping arithmetic. */
#include <stdio.h>

static int count_digits(int number)
{
    int digits = 0;
    for (; number > 0; number /= 10)
        digits++;
    return digits;
}

static int sum_pow(int number, int digits)
{
    unsigned sum = 0;
    for (; number > 0; number /= 10) {
        unsigned power = 1;
        for (int j = digits; j > 0; j--)
            power *= (unsigned)(number % 10);
        sum += power;
    }
    return (int)sum;
}

static int prime_num(int number)
{
    for (int i = 2; i <= number / 2; i++)
        if (number % i == 0)
            return 0;
    return 1;
}

static int reverse(int number)
{
    unsigned result = 0;
    for (; number > 0; number /= 10)
        result = result * 10 + (unsigned)(number % 10);
    return (int)result;
}

int main(void)
{
    int operation, n, num;
    for (;;) {
        printf("Input which operation is to be performed\n1 to print armstrong numbers upto N\n"
               "2 to print prime numbers between 1 to N\n3 to reverse an integer\n"
               "4 to quit the program\nEnter here: ");
        if (scanf("%d", &operation) != 1 || operation == 4)
            break;
        if (operation == 1) {
            printf("Enter value of n: ");
            if (scanf("%d", &n) != 1)
                break;
            for (int i = 0; i < n; i++)
                if (sum_pow(i, count_digits(i)) == i)
                    printf("%d, ", i);
        } else if (operation == 2) {
            printf("Enter N: ");
            if (scanf("%d", &n) != 1)
                break;
            printf("Prime numbers between 1 and %d are: ", n);
            for (long long i = 1; i <= n; i++)
                if (prime_num((int)i))
                    printf("%lld, ", i);
        } else if (operation == 3) {
            printf("Enter a number: ");
            if (scanf("%d", &num) != 1)
                break;
            printf("Reverse of %d is %d\n", num, reverse(num));
        }
        printf("\n");
    }
    puts("Abort!");
    return 0;
}
