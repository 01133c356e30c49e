// A calculator that adds, subtracts, multiplies or divides two integers by calling the
// operation's function through a table of function addresses, at the position typed.
#include "console/console.hpp"

#include <array>
#include <cstdio>
#include <limits>

int sum(int x, int y)
{
    return x + y;
}

int sub(int x, int y)
{
    return x - y;
}

int mult(int x, int y)
{
    return x * y;
}

// The integer quotient, truncated toward zero; y must not be 0, nor -1 with x the most
// negative integer.
int div(int x, int y)
{
    return x / y;
}

int main()
{
    std::puts("0 for Addition\n 1 for Subtraction\n 2 for Multiplication\n 3 for Division");
    const int choice = console::read_int();
    std::puts("Enter first number:");
    const int x = console::read_int();
    std::puts("Enter second number:");
    const int y = console::read_int();

    const std::array<int (*)(int, int), 4> ptr = {sum, sub, mult, div};
    // The table has four places and no function at any other; and where the division is at
    // the typed place, its quotient may not exist.
    constexpr int division = 3;
    if (choice < 0 || choice >= static_cast<int>(ptr.size())) {
        std::printf("No operation for %d\n", choice);
    } else if (choice == division && y == 0) {
        std::printf("Division by 0 is not possible\n");
    } else if (choice == division && x == std::numeric_limits<int>::min() && y == -1) {
        std::printf("Quotient of %d by %d is beyond the integer range\n", x, y);
    } else {
        std::printf("%d\n", ptr[choice](x, y));
    }
}
