// Reads an integer and tells whether its decimal digits read the same backwards, through two
// functions that work on the addresses of the caller's integers.
#include "console/console.hpp"

#include <cstdio>

// Replaces the integer at number by its digits in reverse order: 123 becomes 321, 120 becomes
// 21, and a number of 0 or below becomes 0. The reversal of a ten-digit number can pass the
// largest integer and wrap around; such a number is never a palindrome, and its wrapped reversal
// never equals it.
void reverse(int* number)
{
    int num1 = 0;
    while (*number > 0) {
        num1 = num1 * 10 + *number % 10;
        *number = *number / 10;
    }
    *number = num1;
}

// 1 if the two integers are equal, otherwise 0.
int palindrome_check(const int* original_number, const int* reverse)
{
    if (*original_number == *reverse) {
        return 1;
    }
    return 0;
}

int main()
{
    std::printf("Enter a number: ");
    int num = console::read_int();
    const int copy = num;
    reverse(&num);
    const int if_palindrome = palindrome_check(&copy, &num);
    if (if_palindrome == 1) {
        std::puts("Number is a Palindrome!");
    } else {
        std::puts("Number is not a Palindrome!");
    }
}
