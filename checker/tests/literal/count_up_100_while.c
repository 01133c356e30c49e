/* The literal build of count_up_100_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int start = 1, end = 100;

    while (start <= end) {
        printf("%d,", start);
        start = start + 1;
    }
    printf("\n");
    return 0;
}
