/* The literal build of sorted_merge_demo, written from its description. */
#include <stdio.h>

/* Merges two fixed ascending arrays into a third and prints it. */
int main(void)
{
    int A[] = {34, 44, 51, 62};
    int B[] = {11, 29, 57, 66, 71};
    int maxA = 3, maxB = 4;
    /* maxA and maxB are last indexes, not lengths, so 3 + 4 + 2 gives the nine places needed. */
    int C[maxA + maxB + 2];
    int i = 0, j = 0, k = 0;
    while (i <= maxA && j <= maxB) {
        if (A[i] > B[j])
            C[k++] = B[j++];
        else
            C[k++] = A[i++];
    }
    while (i <= maxA)
        C[k++] = A[i++];
    while (j <= maxB)
        C[k++] = B[j++];
    for (k = 0; k <= 8; k++)
        printf("%d ,", C[k]);
    printf("\n");
    return 0;
}
