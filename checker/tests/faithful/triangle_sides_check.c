/* Whether three sides make a triangle. */
#include <stdio.h>

int main(void)
{
    int side[3];
    for (int i = 0; i < 3; i++) {
        printf("Enter side %d: ", i + 1);
        if (scanf("%d", &side[i]) != 1)
            return 0;
    }
    int valid = side[0] + side[1] > side[2] && side[1] + side[2] > side[0] &&
                side[0] + side[2] > side[1];
    printf("Triangle is %s!\n", valid ? "valid" : "invalid");
    return 0;
}
