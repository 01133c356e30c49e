// Reads an integer and tells whether it is positive, negative or zero.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter a number: ");
    const int num = console::read_int();
    std::printf("The entered number '%d' is ", num);
    if (num > 0) {
        std::printf("positive!");
    } else if (num < 0) {
        std::printf("negative!");
    } else {
        std::printf("zero!");
    }
}
