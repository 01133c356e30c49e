// Reads the marks of six students in five subjects and prints each subject's average, the
// class average and the student with the highest total.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    std::array<std::array<int, 5>, 6> marks;
    for (int i = 0; i < 6; i++) {
        for (int j = 0; j < 5; j++) {
            std::printf("Enter Mark of student %d in subject %d : ", i + 1, j + 1);
            marks[i][j] = console::read_int();
        }
    }

    float total = 0;
    float sum = 0;
    for (int j = 0; j < 5; j++) {
        for (int i = 0; i < 6; i++) {
            total = total + static_cast<float>(marks[i][j]);
            sum = sum + static_cast<float>(marks[i][j]);
        }
        std::printf("Average marks of subject %d is %f\n", j + 1, total / 6);
        total = 0;
    }
    std::printf("Total average marks of class is %f\n", sum / 6);

    // Only a strictly greater total takes the place of the holder, so on a tie the first
    // student with it is named. Five marks can add up to more than an integer holds, so the
    // highest total is kept in a long integer, which holds any of them.
    sum = 0;
    long highest = 0;
    int topper = 0;
    for (int i = 0; i < 6; i++) {
        for (int j = 0; j < 5; j++) {
            sum = sum + static_cast<float>(marks[i][j]);
        }
        if (sum > static_cast<float>(highest)) {
            topper = i;
            highest = static_cast<long>(sum);
        }
        sum = 0;
    }
    std::printf("Student with highest marks is student %d with %ld marks\n", topper + 1, highest);
}
