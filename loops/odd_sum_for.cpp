// Prints the sum of the first 50 odd numbers, 1 to 99, added in a for loop.
#include <cstdio>

int main()
{
    int sum = 0;
    for (int i = 1; i <= 99; i += 2) {
        sum = sum + i;
    }
    std::printf("%d\n", sum);
}
