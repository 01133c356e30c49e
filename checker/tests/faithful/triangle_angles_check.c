/* Whether three angles add up to the 180 degrees of a triangle. */
#include <stdio.h>

int main(void)
{
    int angle[3], total = 0;
    for (int i = 0; i < 3; i++) {
        printf("Enter angle %d: ", i + 1);
        if (scanf("%d", &angle[i]) != 1)
            return 0;
        total += angle[i];
    }
    puts(total == 180 ? "Triangle is valid!" : "Triangle is invalid!");
    return 0;
}
