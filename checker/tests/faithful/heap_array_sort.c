/* A heap array of a typed length, read, printed, sorted by exchanges and printed again. */
#include <stdio.h>
#include <stdlib.h>

static void print_all(const int *array, int len)
{
    for (int i = 0; i < len; i++)
        printf("%d, ", array[i]);
}

int main(void)
{
    int len;
    printf("Enter length of array: ");
    if (scanf("%d", &len) != 1)
        return 0;
    int *array = calloc((size_t)len, sizeof(int));
    if (array == NULL) {
        puts("Out of memory");
        len = 0;
    }
    for (int i = 0; i < len; i++) {
        printf("input value %d: ", i + 1);
        if (scanf("%d", &array[i]) != 1) {
            free(array);
            return 0;
        }
    }
    puts("Entered array is");
    print_all(array, len);
    printf("\n");
    for (int i = 0; i < len; i++)
        for (int j = i + 1; j < len; j++)
            if (array[i] > array[j]) {
                int temp = array[i];
                array[i] = array[j];
                array[j] = temp;
            }
    puts("Array after sorting is");
    print_all(array, len);
    free(array);
    return 0;
}
