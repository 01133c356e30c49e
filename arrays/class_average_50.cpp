// Reads the marks of fifty students and prints the average mark of the class.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    std::array<int, 50> students;
    for (int i = 0; i < 50; i++) {
        std::printf("Input marks of student %d: ", i + 1);
        students[i] = console::read_int();
    }

    float sum = 0;
    for (int i = 0; i < 50; i++) {
        sum = sum + static_cast<float>(students[i]);
    }
    std::printf("Average marks of class is %f\n", sum / 50);
}
