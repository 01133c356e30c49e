/* The literal build of odds_to_100_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int i;

    for (i = 1; i <= 99; i = i + 2)
        printf("%d,", i);
    printf("\n");
    return 0;
}
