/* Whether an integer is positive, negative or zero. */
#include <stdio.h>

int main(void)
{
    int num;
    printf("Enter a number: ");
    if (scanf("%d", &num) != 1)
        return 0;
    static const char *const signs[] = {"negative!", "zero!", "positive!"};
    printf("The entered number '%d' is %s", num, signs[(num > 0) - (num < 0) + 1]);
    return 0;
}
