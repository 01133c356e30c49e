// Reads the radius of a circle as a whole number and prints the circle's area.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter radius: ");
    const int r = console::read_int();
    // In double precision throughout: the radius is never squared as an integer, so a large one
    // does not overflow.
    const double area = static_cast<double>(r) * 3.14 * static_cast<double>(r);
    std::printf("Area is %f", area);
}
