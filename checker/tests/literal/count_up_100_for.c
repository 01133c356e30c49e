/* The literal build of count_up_100_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int i;

    for (i = 1; i <= 100; i = i + 1)
        printf("%d,", i);
    printf("\n");
    return 0;
}
