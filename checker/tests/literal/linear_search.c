/* The literal build of linear_search, written from its description. */
#include <stdio.h>

int main(void)
{
    int array[9] = {3, 4, 43, 23, 32, 33, 21, 39, 98};
    int n, flag, i;
    printf("Enter the number to be searched: ");
    scanf("%d", &n);
    flag = 0;
    for (i = 0; i < 9; i++) {
        if (array[i] == n) {
            printf("%d found array at index %d\n", n, i);
            flag = 1;
        }
    }
    if (flag == 0)
        printf("%d not found in array!\n", n);
    return 0;
}
