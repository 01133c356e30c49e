// Prints the numbers from 100 down to 1 on one line, each followed by a comma, in a while loop
// between a start and an end held in variables.
#include <cstdio>

int main()
{
    int start = 100;
    const int end = 1;
    while (start >= end) {
        std::printf("%d,", start);
        start--;
    }
    std::printf("\n");
}
