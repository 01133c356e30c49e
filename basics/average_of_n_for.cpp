// Reads the number of students and each student's marks, and prints the average mark, counting
// the students in a for loop.
#include "console/console.hpp"

#include <cstdio>
#include <limits>

int main()
{
    float sum = 0;
    std::printf("Enter the number of students: ");
    const int n = console::read_int();
    for (int i = 1; i <= n; i++) {
        std::printf("Enter marks of student %d: ", i);
        const int marks = console::read_int();
        sum = sum + static_cast<float>(marks);
        // One step past the largest integer, i would wrap around to the most negative one,
        // which is below n again, and the loop would never end: it ends after the largest.
        if (i == std::numeric_limits<int>::max()) {
            break;
        }
    }
    // For no students this is 0 divided by 0, which is not a number and printed as such.
    const float average = sum / static_cast<float>(n);
    std::printf("Average marks of %d students is %f\n", n, static_cast<double>(average));
}
