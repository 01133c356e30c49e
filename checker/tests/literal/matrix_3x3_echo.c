/* The literal build of matrix_3x3_echo, written from its description. */
#include <stdio.h>

/* Reads nine integers row by row into a matrix and prints them back, one row to a line. */
int main(void)
{
    int m[3][3];
    int i, j;
    puts("Enter values for the 3*3 matrix\n");
    for (i = 0; i < 3; i++) {
        printf("Input row %d with each value separated with space\n", i + 1);
        /* %d skips white space, newlines included, so the values of a row may also come on
           separate lines. */
        scanf("%d", &m[i][0]);
        scanf("%d", &m[i][1]);
        scanf("%d", &m[i][2]);
    }
    puts("Entered Matrix is");
    for (i = 0; i < 3; i++) {
        for (j = 0; j < 3; j++)
            printf("%d ", m[i][j]);
        printf("\n");
    }
    return 0;
}
