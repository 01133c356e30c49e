// Prints the first 50 multiples of 7 on one line, each followed by a space, in a while loop
// that counts the terms in a counter of its own.
#include <cstdio>

int main()
{
    int count = 1;
    int a = 7;
    while (count <= 50) {
        std::printf("%d ", a);
        a += 7;
        count++;
    }
    std::printf("\n");
}
