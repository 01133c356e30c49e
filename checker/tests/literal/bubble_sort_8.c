/* The literal build of bubble_sort_8, written from its description. */
#include <stdio.h>

/* Sorts eight fixed integers in ascending order by swapping neighbours, with n full passes over
   the range, and prints them. */
void print_array(int n, int arr[])
{
    for (int i = 0; i < n; i++)
        printf("%d, ", arr[i]);
    printf("\n");
}

int main(void)
{
    int array0[10] = {34, 22, 33, 11, 76, 91, 3, 43, 0, 0};
    int n = 8;
    int i, j, temp;
    for (i = 0; i < n; i++) {
        /* Ends at n - 2 because j + 1 is read too; the two spare zeros stay out of the sort. */
        for (j = 0; j < n - 1; j++) {
            if (array0[j] > array0[j + 1]) {
                temp = array0[j];
                array0[j] = array0[j + 1];
                array0[j + 1] = temp;
            }
        }
    }
    print_array(n, array0);
    return 0;
}
