/* The literal build of triangle_kind, written from its description. */
#include <stdio.h>

/* Reads three sides and names the kind of triangle, or says that they form none. */
int main(void)
{
    int side1, side2, side3;

    printf("Enter side 1: ");
    scanf("%d", &side1);
    printf("Enter side 2: ");
    scanf("%d", &side2);
    printf("Enter side 3: ");
    scanf("%d", &side3);
    /* If all three comparisons hold, every side is also positive. */
    if (side1 + side2 > side3 && side2 + side3 > side1 && side1 + side3 > side2) {
        /* Three equal sides would pass the isosceles test too, so this one must come first. */
        if (side1 == side2 && side2 == side3)
            printf("Triangle is equilateral!");
        else if (side1 == side2 || side1 == side3 || side2 == side3)
            printf("Triangle is isosceles!");
        else
            printf("Triangle is scalene!");
    } else {
        printf("Input sides doesn't make a triangle!");
    }
    printf("\n");
    return 0;
}
