// Prints the numbers from 1 up to 100 on one line, each followed by a comma, in a while loop
// between a start and an end held in variables.
#include <cstdio>

int main()
{
    int start = 1;
    const int end = 100;
    while (start <= end) {
        std::printf("%d,", start);
        start++;
    }
    std::printf("\n");
}
