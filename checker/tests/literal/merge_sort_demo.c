/* The literal build of merge_sort_demo, written from its description. */
#include <stdio.h>

/* Sorts nine fixed numbers in ascending order and prints them. mergesort halves the range p to r,
   both ends included, until one element is left; merge then joins two sorted neighbours through a
   buffer of nine, the longest range it can take. */
void merge(int arr[], int p, int q, int r)
{
    int b[9];
    int i = p, j = q + 1, k = 0;
    while (i <= q && j <= r) {
        if (arr[i] > arr[j])
            b[k++] = arr[j++];
        else
            b[k++] = arr[i++];
    }
    while (i <= q)
        b[k++] = arr[i++];
    while (j <= r)
        b[k++] = arr[j++];
    /* Here k equals r - p + 1, so the copy back runs from the end. */
    for (i = r; i >= p; i--)
        arr[i] = b[--k];
}

void mergesort(int arr[], int p, int r)
{
    if (p < r) {
        int q = (p + r) / 2;
        mergesort(arr, p, q);
        mergesort(arr, q + 1, r);
        merge(arr, p, q, r);
    }
}

int main(void)
{
    int arr[9] = {7, 10, 30, 40, 50, 6, 4, 3, 2};
    mergesort(arr, 0, 8);
    for (int i = 0; i <= 8; i++)
        printf("%d ,", arr[i]);
    return 0;
}
