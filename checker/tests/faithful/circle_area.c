/* The area of a circle of an integer radius, in double precision. */
#include <stdio.h>

int main(void)
{
    int r;
    printf("Enter radius: ");
    if (scanf("%d", &r) != 1)
        return 0;
    double area = (double)r * 3.14;
    area *= (double)r;
    printf("Area is %f", area);
    return 0;
}
