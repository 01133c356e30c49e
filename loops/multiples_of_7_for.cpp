// Prints the multiples of 7 up to 350, the first 50, each followed by a space, with no newline
// after the last.
#include <cstdio>

int main()
{
    for (int a = 7; a <= 350; a += 7) {
        std::printf("%d ", a);
    }
}
