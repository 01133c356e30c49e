/* heap_array_sort with the whole dialogue of its description, and a fault where no block can
   be had for the length: it says "Out of memory" and then reads the values into the block it
   does not have, through a null pointer. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int len = 0, i, j, temp;
    printf("Enter length of array: ");
    scanf("%d", &len);
    int *array = calloc(len, sizeof(int));
    if (array == NULL)
        printf("Out of memory\n");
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
