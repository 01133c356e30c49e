/* count_up_100_for with a beginner's fault: the loop lacks its step, so it prints 1 without end. */
#include <stdio.h>

int main(void)
{
    for (int i = 1; i <= 100;)
        printf("%d,", i);
    printf("\n");
    return 0;
}
