/* heap_array_sort in plain C, for the benchmarks to hold our build against: the same heap
 * array and the same exchange sort, the same dialogue, read with scanf. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    printf("Enter length of array: ");
    int len = 0;
    if (scanf("%d", &len) != 1) {
        return 1;
    }
    int* array = calloc((size_t)len, sizeof(int));
    if (array == NULL && len != 0) {
        puts("Out of memory");
        len = 0;
    }
    for (int i = 0; i < len; i++) {
        printf("input value %d: ", i + 1);
        if (scanf("%d", &array[i]) != 1) {
            return 1;
        }
    }
    puts("Entered array is");
    for (int i = 0; i < len; i++) {
        printf("%d, ", array[i]);
    }
    printf("\n");

    for (int i = 0; i < len; i++) {
        for (int j = i + 1; j < len; j++) {
            if (array[i] > array[j]) {
                const int temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
        }
    }
    puts("Array after sorting is");
    for (int i = 0; i < len; i++) {
        printf("%d, ", array[i]);
    }

    free(array);
    return 0;
}
