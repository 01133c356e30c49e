// A menu of number tools: lists the Armstrong numbers below a bound or the primes up to one, or
// reverses the digits of an integer, again and again until the user chooses to quit.
#include "console/console.hpp"

#include <cstdio>

// How many decimal digits number has; 0 for 0 and for negative numbers.
int count_digits(int number)
{
    if (number <= 0) {
        return 0;
    }
    return count_digits(number / 10) + 1;
}

// The sum of every decimal digit of number raised to the power digits.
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

// 1 when no divisor from 2 up to half of number divides it, else 0: 1 and 2 count as prime.
int prime_num(int number)
{
    const int j = number / 2;
    for (int i = 2; i <= j; i++) {
        if (number % i == 0) {
            return 0;
        }
    }
    return 1;
}

// The digits of number in reverse order; 0 for 0 and for negative numbers.
int reverse(int number)
{
    int result = 0;
    while (number > 0) {
        result = result * 10 + number % 10;
        number = number / 10;
    }
    return result;
}

int main()
{
    // An answer that is not a number drops the entry and brings the menu back; the end of the
    // input ends the program as the exit entry does.
    console::use_menu_policy();
    try {
        while (true) {
            std::puts("Input which operation is to be performed");
            std::puts("1 to print armstrong numbers upto N");
            std::puts("2 to print prime numbers between 1 to N");
            std::puts("3 to reverse an integer");
            std::puts("4 to quit the program");
            std::printf("Enter here: ");
            try {
                const int operation = console::read_int();
                if (operation == 4) {
                    break;
                }
                if (operation == 1) {
                    std::printf("Enter value of n: ");
                    const int n = console::read_int();
                    for (int i = 0; i < n; i++) {
                        const int digits = count_digits(i);
                        const int sum = sum_pow(i, digits);
                        if (sum == i) {
                            std::printf("%d, ", i);
                        }
                    }
                } else if (operation == 2) {
                    std::printf("Enter N: ");
                    const int n = console::read_int();
                    std::printf("Prime numbers between 1 and %d are: ", n);
                    // i > 0 ends the list after the largest integer, which the counter would
                    // otherwise pass by wrapping round to the negative numbers.
                    for (int i = 1; i > 0 && i <= n; i++) {
                        if (prime_num(i) == 1) {
                            std::printf("%d, ", i);
                        }
                    }
                } else if (operation == 3) {
                    std::printf("Enter a number: ");
                    int num = console::read_int();
                    const int og_num = num;
                    num = reverse(num);
                    std::printf("Reverse of %d is %d\n", og_num, num);
                }
            } catch (const console::invalid_answer&) {
                // The answer has been reported on standard error; this entry is dropped.
            }
            std::printf("\n");
        }
    } catch (const console::end_of_input&) {
        // No further choice can come: end as on the exit entry.
    }
    std::puts("Abort!");
}
