// Looks for a typed number in a fixed array by a linear scan and reports every index at which
// it stands, or that it is not there.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    constexpr std::array<int, 9> array = {3, 4, 43, 23, 32, 33, 21, 39, 98};

    std::printf("Enter the number to be searched: ");
    const int n = console::read_int();

    // The scan goes on after a match, so every index holding n is reported.
    int flag = 0;
    for (int i = 0; i < 9; i++) {
        if (array[i] == n) {
            std::printf("%d found array at index %d\n", n, i);
            flag = 1;
        }
    }
    if (flag == 0) {
        std::printf("%d not found in array!\n", n);
    }
}
