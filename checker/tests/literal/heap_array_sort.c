/* The literal build of heap_array_sort, written from its description. */
#include <stdio.h>
#include <stdlib.h>

/* Reads a chosen number of integers into a heap array, prints them, sorts them in ascending order
   in place and prints them again. */
int main(void)
{
    int len = 0;
    int *array;
    int i, j, temp;
    printf("Enter length of array: ");
    scanf("%d", &len);
    array = calloc(len, sizeof(int));
    if (array == NULL) {
        puts("Out of memory");
        /* With len at 0 the loops below do nothing, so the NULL array is not touched, and free
           accepts NULL. */
        len = 0;
    }
    for (i = 0; i < len; i++) {
        printf("input value %d: ", i + 1);
        scanf("%d", &array[i]);
    }
    puts("Entered array is");
    for (i = 0; i < len; i++)
        printf("%d, ", array[i]);
    printf("\n");
    for (i = 0; i < len; i++) {
        /* Leaves the smallest remaining value at i: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3. */
        for (j = i + 1; j < len; j++) {
            if (array[i] > array[j]) {
                temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
        }
    }
    puts("Array after sorting is");
    for (i = 0; i < len; i++)
        printf("%d, ", array[i]);
    free(array);
    return 0;
}
