/* A 3 by 3 matrix read row by row and printed as a grid. */
#include <stdio.h>

int main(void)
{
    int m[3][3];
    puts("Enter values for the 3*3 matrix\n");
    for (int i = 0; i < 3; i++) {
        printf("Input row %d with each value separated with space\n", i + 1);
        if (scanf("%d %d %d", &m[i][0], &m[i][1], &m[i][2]) != 3)
            return 0;
    }
    puts("Entered Matrix is");
    for (int i = 0; i < 3; i++)
        printf("%d %d %d \n", m[i][0], m[i][1], m[i][2]);
    return 0;
}
