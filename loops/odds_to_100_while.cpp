// Prints the odd numbers from 1 to 99 on one line, each followed by a comma, in a while loop up
// to a bound held in a variable.
#include <cstdio>

int main()
{
    int a = 1;
    const int n = 99;
    while (a <= n) {
        std::printf("%d,", a);
        a += 2;
    }
    std::printf("\n");
}
