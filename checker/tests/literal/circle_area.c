/* The literal build of circle_area, written from its description. */
#include <stdio.h>

int main(void)
{
    int r;

    printf("Enter radius: ");
    scanf("%d", &r);
    printf("Area is %f", 3.14 * r * r);
    return 0;
}
