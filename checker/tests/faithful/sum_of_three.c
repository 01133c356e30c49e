/* The sum of three integers, wrapping around past the integer range. */
#include <stdio.h>

int main(void)
{
    static const char *const which[] = {"first", "second", "third"};
    int number[3];
    for (int i = 0; i < 3; i++) {
        printf("Enter %s number: ", which[i]);
        if (scanf("%d", &number[i]) != 1)
            return 0;
    }
    printf("Sum is %d\n", (number[0] + number[1]) + number[2]);
    return 0;
}
