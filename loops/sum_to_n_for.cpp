// Adds up the numbers from 1 to n, counting n itself down to 1 in a for loop, and prints the
// sum in 32-bit arithmetic.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    int sum = 0;
    std::printf("Enter value of n: ");
    int n = console::read_int();
    for (; n > 0; n--) {
        sum = sum + n;
    }
    std::printf("%d\n", sum);
}
