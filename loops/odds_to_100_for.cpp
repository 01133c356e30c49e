// Prints the odd numbers from 1 to 99 on one line, each followed by a comma, in a for loop.
#include <cstdio>

int main()
{
    for (int i = 1; i <= 99; i += 2) {
        std::printf("%d,", i);
    }
    std::printf("\n");
}
