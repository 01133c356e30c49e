/* The literal build of count_down_100_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int start = 100, end = 1;

    while (start >= end) {
        printf("%d,", start);
        start = start - 1;
    }
    printf("\n");
    return 0;
}
