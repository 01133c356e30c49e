/* The literal build of triangle_sides_check, written from its description. */
#include <stdio.h>

/* Reads three sides and tells whether they can form a triangle. */
int main(void)
{
    int side1, side2, side3;

    printf("Enter side 1: ");
    scanf("%d", &side1);
    printf("Enter side 2: ");
    scanf("%d", &side2);
    printf("Enter side 3: ");
    scanf("%d", &side3);
    /* The comparison is strict: 3, 4, 5 passes, while 1, 2, 3 would lie flat and fails. */
    if (side1 + side2 > side3 && side2 + side3 > side1 && side1 + side3 > side2)
        printf("Triangle is valid!");
    else
        printf("Triangle is invalid!");
    printf("\n");
    return 0;
}
