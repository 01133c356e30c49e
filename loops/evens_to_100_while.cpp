// Prints the even numbers from 2 to 100 on one line, each followed by a comma, in a while loop
// up to a bound held in a variable.
#include <cstdio>

int main()
{
    int a = 2;
    const int n = 100;
    while (a <= n) {
        std::printf("%d,", a);
        a += 2;
    }
    std::printf("\n");
}
