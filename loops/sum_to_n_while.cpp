// Adds up the numbers from 1 to n, counting up from 1 in a while loop, and prints the sum in
// 32-bit arithmetic.
#include "console/console.hpp"

#include <cstdio>
#include <limits>

int main()
{
    int a = 1;
    int sum = 0;
    std::printf("Enter value of n: ");
    const int n = console::read_int();
    while (a <= n) {
        sum = sum + a;
        // One step past the largest integer, a would wrap around to the most negative one,
        // which is below n again, and the loop would never end: it ends after the largest.
        if (a == std::numeric_limits<int>::max()) {
            break;
        }
        a++;
    }
    std::printf("%d\n", sum);
}
