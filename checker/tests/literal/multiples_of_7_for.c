/* The literal build of multiples_of_7_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int a;

    for (a = 7; a <= 350; a = a + 7)
        printf("%d ", a);
    return 0;
}
