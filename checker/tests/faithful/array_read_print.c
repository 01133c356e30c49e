/* Five integers read and printed back. */
#include <stdio.h>

int main(void)
{
    int values[6];
    int i = 0;
    while (i < 5) {
        printf("Input element %d: ", i + 1);
        if (scanf("%d", &values[i]) != 1)
            return 0;
        i++;
    }
    for (i = 0; i < 5; i++)
        printf("%d, ", values[i]);
    putchar('\n');
    return 0;
}
