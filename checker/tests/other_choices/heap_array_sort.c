/* heap_array_sort, built with another choice than ours where its description leaves it open:
   when no block can be had for a positive length, it ends right after "Out of memory". */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int len = 0, i, j, temp;
    printf("Enter length of array: ");
    scanf("%d", &len);
    int *array = calloc(len, sizeof(int));
    if (array == NULL) {
        printf("Out of memory\n");
        if (len > 0)
            return 0;
    }
    for (i = 0; i < len; i++) {
        printf("input value %d: ", i + 1);
        scanf("%d", &array[i]);
    }
    printf("Entered array is\n");
    for (i = 0; i < len; i++)
        printf("%d, ", array[i]);
    printf("\n");
    for (i = 0; i < len; i++)
        for (j = i + 1; j < len; j++)
            if (array[i] > array[j]) {
                temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
    printf("Array after sorting is\n");
    for (i = 0; i < len; i++)
        printf("%d, ", array[i]);
    free(array);
    return 0;
}
