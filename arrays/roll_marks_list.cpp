// Reads the marks of ten students and lists them by roll number.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    std::array<int, 10> marks;
    for (int i = 0; i < 10; i++) {
        std::printf("Input marks of roll num %d: ", i + 1);
        marks[i] = console::read_int();
    }
    for (int i = 0; i < 10; i++) {
        std::printf("Score of student %d is %d\n", i + 1, marks[i]);
    }
}
