// Prints its author's name and class, then the sum of the first 50 odd numbers, 1 to 99.
#include <cstdio>

int main()
{
    int a = 1;
    const int n = 99;
    int sum = 0;
    std::puts("Name: Merolan Vost, Class: TRG4WQ");
    while (a <= n) {
        sum = sum + a;
        a += 2;
    }
    std::printf("%d\n", sum);
}
