// Reads two integers and names the larger one, or says that they are equal.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("\nEnter the first number: ");
    const int a = console::read_int();
    std::printf("Enter the second number: ");
    const int b = console::read_int();

    if (a > b) {
        std::printf("\n%d is the maximum number", a);
    } else if (a < b) {
        std::printf("\n%d is the maximum number", b);
    } else {
        std::printf("Entered numbers are equal");
    }
    std::printf("\n");
}
