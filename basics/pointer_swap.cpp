// Reads two integers and exchanges them through a function that receives their addresses,
// showing them before and after.
#include "console/console.hpp"

#include <cstdio>

void swap(int* x, int* y)
{
    const int t = *x;
    *x = *y;
    *y = t;
}

int main()
{
    std::printf("Enter Value of a: ");
    int a = console::read_int();
    std::printf("Enter Value of b: ");
    int b = console::read_int();
    std::printf("Before swapping\n Value of a is %d \n Value of b is %d \n", a, b);
    swap(&a, &b);
    std::printf("After swapping\n Value of a is %d \n Value of b is %d", a, b);
}
