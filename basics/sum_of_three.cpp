// Reads three integers and prints their sum.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter first number: ");
    const int i = console::read_int();
    std::printf("Enter second number: ");
    const int j = console::read_int();
    std::printf("Enter third number: ");
    const int k = console::read_int();
    std::printf("Sum is %d\n", i + j + k);
}
