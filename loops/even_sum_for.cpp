// Prints the sum of the first 50 even numbers, 2 to 100, added in a for loop.
#include <cstdio>

int main()
{
    int sum = 0;
    for (int i = 2; i <= 100; i += 2) {
        sum = sum + i;
    }
    std::printf("%d\n", sum);
}
