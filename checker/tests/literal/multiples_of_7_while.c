/* The literal build of multiples_of_7_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int count = 1, a = 7;

    while (count <= 50) {
        printf("%d ", a);
        a = a + 7;
        count = count + 1;
    }
    printf("\n");
    return 0;
}
