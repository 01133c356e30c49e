/* The literal build of evens_to_100_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int i;

    for (i = 2; i <= 100; i = i + 2)
        printf("%d,", i);
    printf("\n");
    return 0;
}
