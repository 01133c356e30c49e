/* A number looked for in a fixed array, at every index where it stands. */
#include <stdio.h>

int main(void)
{
    int array[9] = {3, 4, 43, 23, 32, 33, 21, 39, 98};
    int n, flag = 0;
    printf("Enter the number to be searched: ");
    if (scanf("%d", &n) != 1)
        return 0;
    for (int i = 0; i < 9; i++)
        if (array[i] == n) {
            printf("%d found array at index %d\n", n, i);
            flag = 1;
        }
    if (!flag)
        printf("%d not found in array!\n", n);
    return 0;
}
