/* The literal build of selection_sort_12, written from its description. */
#include <stdio.h>

/* Sorts twelve fixed numbers in ascending order by selection and prints them: each pass finds the
   smallest of the unsorted rest and swaps it to the front of that rest. */
void print_array(int n, int arr[])
{
    for (int i = 0; i < n; i++)
        printf("%d, ", arr[i]);
    printf("\n");
}

int main(void)
{
    int array0[12] = {34, 22, 33, 11, 76, 91, 3, 43, 1, 44, 0, 41};
    int n = 12;
    int i, j, temp, min, pos;
    /* After n - 1 passes the largest is already last. */
    for (i = 0; i < n - 1; i++) {
        min = array0[i];
        pos = i;
        for (j = i + 1; j < n; j++) {
            if (array0[j] < min) {
                min = array0[j];
                pos = j;
            }
        }
        temp = array0[i];
        array0[i] = array0[pos];
        array0[pos] = temp;
    }
    print_array(n, array0);
    return 0;
}
