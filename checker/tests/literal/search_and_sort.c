/* The literal build of search_and_sort, written from its description. */
#include <stdio.h>

/* Prints each index at which a number occurs in a fixed array, then sorts the array in ascending
   order and prints it. */
int main(void)
{
    int array[9] = {3, 4, 43, 23, 32, 33, 21, 39, 98};
    int n, flag, i, j, temp;
    printf("Enter the number to be searched: ");
    scanf("%d", &n);
    flag = 0;
    /* The search must precede the sort, which moves the elements: 43 is at index 2 now and at 7
       afterwards. */
    for (i = 0; i < 9; i++) {
        if (array[i] == n) {
            printf("%d found in array at index %d\n", n, i);
            flag = 1;
        }
    }
    if (flag == 0)
        printf("%d not found in array!\n", n);
    for (i = 0; i < 9; i++) {
        for (j = i + 1; j < 9; j++) {
            /* After the pass for i, array[i] holds the smallest element from i onwards. */
            if (array[i] > array[j]) {
                temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
        }
    }
    puts("The array in ascending order is");
    for (i = 0; i < 9; i++)
        printf("%d, ", array[i]);
    return 0;
}
