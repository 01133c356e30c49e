// Prints the even numbers from 2 to 100 on one line, each followed by a comma, in a for loop.
#include <cstdio>

int main()
{
    for (int i = 2; i <= 100; i += 2) {
        std::printf("%d,", i);
    }
    std::printf("\n");
}
