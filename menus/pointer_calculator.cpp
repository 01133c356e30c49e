// Adds, subtracts, multiplies and divides two integers, reading both only through pointers
// that hold their addresses.
#include "console/console.hpp"

#include <cstdio>
#include <limits>

int main()
{
    std::printf("Enter first number: ");
    int a = console::read_int();
    std::printf("Enter second number: ");
    int b = console::read_int();
    const int* ptr1 = &a;
    const int* ptr2 = &b;

    std::printf("%d added to %d is %d\n", *ptr1, *ptr2, *ptr1 + *ptr2);
    std::printf("%d deducted from %d is %d\n", *ptr2, *ptr1, *ptr1 - *ptr2);
    std::printf("%d times %d is %d\n", *ptr1, *ptr2, *ptr1 * *ptr2);
    // Neither quotient exists, and forming either would stop the program.
    if (*ptr2 == 0) {
        std::printf("Division by 0 is not possible\n");
    } else if (*ptr1 == std::numeric_limits<int>::min() && *ptr2 == -1) {
        std::printf("Quotient of %d by %d is beyond the integer range\n", *ptr1, *ptr2);
    } else {
        std::printf("Quotient when %d is divided by %d is %d\n", *ptr1, *ptr2, *ptr1 / *ptr2);
    }
}
