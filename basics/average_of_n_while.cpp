// Reads the number of students and each student's marks, and prints the average mark, counting
// the students in a while loop.
#include "console/console.hpp"

#include <cstdio>
#include <limits>

int main()
{
    float sum = 0;
    int count = 1;
    std::printf("Enter number of students: ");
    const int n = console::read_int();
    while (count <= n) {
        std::printf("Enter marks of student %d: ", count);
        const int marks = console::read_int();
        count++;
        sum = sum + static_cast<float>(marks);
        // After student 2147483647, count wraps around to the most negative integer, which is
        // below n again, and the loop would never end: it ends after the largest.
        if (count == std::numeric_limits<int>::min()) {
            break;
        }
    }
    // For no students this is 0 divided by 0, which is not a number and printed as such.
    const float average = sum / static_cast<float>(n);
    std::printf("Average marks of %d students is %f", n, static_cast<double>(average));
}
