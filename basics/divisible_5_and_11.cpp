// Reads an integer and tells whether it is divisible by both 5 and 11.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter a number: ");
    const int num = console::read_int();
    if (num % 5 == 0 && num % 11 == 0) {
        std::printf("%d is divisible by 5 and 11\n", num);
    } else {
        std::printf("%d is not divisible by 5 and 11\n", num);
    }
}
