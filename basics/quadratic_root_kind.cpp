// Reads the coefficients of a quadratic equation a·x² + b·x + c = 0 and tells from the sign of
// its discriminant whether the roots are distinct, equal or imaginary.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter value of a: ");
    const int a = console::read_int();
    std::printf("Enter value of b: ");
    const int b = console::read_int();
    std::printf("Enter value of c: ");
    const int c = console::read_int();

    // In 32-bit integer arithmetic, which wraps around for large coefficients.
    const int d = b * b - 4 * (a * c);
    if (d > 0) {
        std::printf("Roots are distinct");
    } else if (d == 0) {
        std::printf("Roots are equal");
    } else {
        std::printf("Roots are imaginary");
    }
    std::printf("\n");
}
