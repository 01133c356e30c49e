// Reads a 3 by 3 matrix of integers row by row and prints it back as a grid.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    std::array<std::array<int, 3>, 3> m;

    std::puts("Enter values for the 3*3 matrix\n");
    for (int i = 0; i < 3; i++) {
        std::printf("Input row %d with each value separated with space\n", i + 1);
        for (int j = 0; j < 3; j++) {
            m[i][j] = console::read_int();
        }
    }

    std::puts("Entered Matrix is");
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            std::printf("%d ", m[i][j]);
        }
        std::putchar('\n');
    }
}
