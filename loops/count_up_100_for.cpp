// Prints the numbers from 1 up to 100 on one line, each followed by a comma, in a for loop.
#include <cstdio>

int main()
{
    for (int i = 1; i <= 100; i++) {
        std::printf("%d,", i);
    }
    std::printf("\n");
}
