/* Three sides: not a triangle, or an equilateral, isosceles or scalene one. */
#include <stdio.h>

int main(void)
{
    int side1, side2, side3;
    printf("Enter side 1: ");
    if (scanf("%d", &side1) != 1)
        return 0;
    printf("Enter side 2: ");
    if (scanf("%d", &side2) != 1)
        return 0;
    printf("Enter side 3: ");
    if (scanf("%d", &side3) != 1)
        return 0;
    const char *verdict = "Triangle is scalene!";
    if (!(side1 + side2 > side3 && side2 + side3 > side1 && side1 + side3 > side2))
        verdict = "Input sides doesn't make a triangle!";
    else if (side1 == side2 && side2 == side3)
        verdict = "Triangle is equilateral!";
    else if (side1 == side2 || side1 == side3 || side2 == side3)
        verdict = "Triangle is isosceles!";
    puts(verdict);
    return 0;
}
