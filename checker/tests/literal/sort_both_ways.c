/* The literal build of sort_both_ways, written from its description. */
#include <stdio.h>

/* Sorts nine fixed numbers in ascending order and prints them, then sorts the same array in
   descending order and prints it again. Both sorts work in place, comparing position i with each
   later one. */
int main(void)
{
    int array[9] = {3, 4, 43, 23, 32, 33, 21, 39, 98};
    int i, j, temp;
    for (i = 0; i < 9; i++) {
        for (j = i + 1; j < 9; j++) {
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
    for (i = 0; i < 9; i++) {
        for (j = i + 1; j < 9; j++) {
            /* Only the comparison is turned round, so each pass brings the largest remaining
               element to position i. */
            if (array[i] < array[j]) {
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
