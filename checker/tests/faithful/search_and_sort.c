/* A number looked for in a fixed array, at every index where it stands, then the array sorted. */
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
            printf("%d found in array at index %d\n", n, i);
            flag = 1;
        }
    if (!flag)
        printf("%d not found in array!\n", n);
    for (int i = 0; i < 9; i++)
        for (int j = i + 1; j < 9; j++)
            if (array[i] > array[j]) {
                int temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
    puts("The array in ascending order is");
    for (int i = 0; i < 9; i++)
        printf("%d, ", array[i]);
    return 0;
}
