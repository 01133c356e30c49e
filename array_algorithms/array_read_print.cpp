// Reads five integers and prints them back on one line.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    std::array<int, 10> array{};
    constexpr int count = 5;

    for (int i = 0; i < count; i++) {
        std::printf("Input element %d: ", i + 1);
        array[i] = console::read_int();
    }
    for (int i = 0; i < count; i++) {
        std::printf("%d, ", array[i]);
    }
    std::printf("\n");
}
