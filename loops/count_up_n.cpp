// Prints the numbers from 1 up to n on one line, each followed by a comma.
#include "console/console.hpp"

#include <cstdio>
#include <limits>

int main()
{
    std::printf("Enter value of n: ");
    const int n = console::read_int();
    int a = 1;
    while (a <= n) {
        std::printf("%d,", a);
        // One step past the largest integer, a would wrap around to the most negative one,
        // which is below n again, and the loop would never end: it ends after the largest.
        if (a == std::numeric_limits<int>::max()) {
            break;
        }
        a++;
    }
    std::printf("\n");
}
