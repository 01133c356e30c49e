// Reads three side lengths and tells whether they make a triangle.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter side 1: ");
    const int side1 = console::read_int();
    std::printf("Enter side 2: ");
    const int side2 = console::read_int();
    std::printf("Enter side 3: ");
    const int side3 = console::read_int();

    // Each side must be shorter than the other two together.
    if (side1 + side2 > side3 && side2 + side3 > side1 && side1 + side3 > side2) {
        std::printf("Triangle is valid!");
    } else {
        std::printf("Triangle is invalid!");
    }
    std::printf("\n");
}
