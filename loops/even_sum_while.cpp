// Prints the sum of the first 50 even numbers, 2 to 100, added in a while loop up to a bound
// held in a variable.
#include <cstdio>

int main()
{
    int a = 2;
    const int n = 100;
    int sum = 0;
    while (a <= n) {
        sum = sum + a;
        a += 2;
    }
    std::printf("%d\n", sum);
}
