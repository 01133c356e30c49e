/* Whether an integer is a multiple of both 5 and 11. */
#include <stdio.h>

int main(void)
{
    int num;
    printf("Enter a number: ");
    if (scanf("%d", &num) != 1)
        return 0;
    printf(num % 5 == 0 && num % 11 == 0 ? "%d is divisible by 5 and 11\n"
                                         : "%d is not divisible by 5 and 11\n",
           num);
    return 0;
}
