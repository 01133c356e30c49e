/* The literal build of count_down_100_signed, written from its description. */
#include <stdio.h>

int main(void)
{
    int i;

    printf("Name: Merolan Vost, Class: TRG4WQ\n");
    for (i = 100; i > 0; i = i - 1)
        printf("%d,", i);
    printf("\n");
    return 0;
}
