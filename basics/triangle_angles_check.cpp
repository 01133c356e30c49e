// Reads three angles in degrees and tells whether they can be the angles of a triangle: they
// must add up to 180.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter angle 1: ");
    const int angle1 = console::read_int();
    std::printf("Enter angle 2: ");
    const int angle2 = console::read_int();
    std::printf("Enter angle 3: ");
    const int angle3 = console::read_int();

    if (angle1 + angle2 + angle3 == 180) {
        std::printf("Triangle is valid!");
    } else {
        std::printf("Triangle is invalid!");
    }
    std::printf("\n");
}
