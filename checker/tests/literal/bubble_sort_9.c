/* The literal build of bubble_sort_9, written from its description. */
#include <stdio.h>

/* Sorts nine fixed integers in ascending order by swapping neighbours, in passes that grow
   shorter, and prints them. */
void print_array(int n, int arr[])
{
    for (int i = 0; i < n; i++)
        printf("%d, ", arr[i]);
    printf("\n");
}

int main(void)
{
    int array0[10] = {34, 22, 33, 11, 76, 91, 3, 43, 1, 0};
    int n = 9;
    int i, j, temp;
    for (i = 0; i < n - 1; i++) {
        /* After i passes the i largest values are at the end: at i = 2 the last pair compared is 5
           and 6. */
        for (j = 0; j < n - i - 1; j++) {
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
