// Reads the three sides of a triangle and tells whether it is equilateral, isosceles or
// scalene, or that the sides cannot make a triangle at all.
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
        if (side1 == side2 && side2 == side3) {
            std::printf("Triangle is equilateral!");
        } else if (side1 == side2 || side1 == side3 || side2 == side3) {
            std::printf("Triangle is isosceles!");
        } else {
            std::printf("Triangle is scalene!");
        }
    } else {
        std::printf("Input sides doesn't make a triangle!");
    }
    std::printf("\n");
}
