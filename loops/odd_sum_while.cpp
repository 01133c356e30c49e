// Prints the sum of the first 50 odd numbers, 1 to 99, added in a while loop up to a bound
// held in a variable.
#include <cstdio>

int main()
{
    int a = 1;
    const int n = 99;
    int sum = 0;
    while (a <= n) {
        sum = sum + a;
        a += 2;
    }
    std::printf("%d\n", sum);
}
