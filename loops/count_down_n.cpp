// Prints the numbers from n, as typed, down to 1 on one line, each followed by a comma; n
// itself is the counter, and i holds the lowest term.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter value of n: ");
    int n = console::read_int();
    const int i = 1;
    while (i <= n) {
        std::printf("%d,", n);
        n--;
    }
    std::printf("\n");
}
