/* The literal build of triangle_angles_check, written from its description. */
#include <stdio.h>

int main(void)
{
    int angle1, angle2, angle3;

    printf("Enter angle 1: ");
    scanf("%d", &angle1);
    printf("Enter angle 2: ");
    scanf("%d", &angle2);
    printf("Enter angle 3: ");
    scanf("%d", &angle3);
    if (angle1 + angle2 + angle3 == 180)
        printf("Triangle is valid!");
    else
        printf("Triangle is invalid!");
    printf("\n");
    return 0;
}
