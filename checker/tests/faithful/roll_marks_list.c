/* Ten marks read by roll number and listed back. */
#include <stdio.h>

int main(void)
{
    int marks[10];
    for (int roll = 1; roll <= 10; roll++) {
        printf("Input marks of roll num %d: ", roll);
        if (scanf("%d", &marks[roll - 1]) != 1)
            return 0;
    }
    for (int roll = 1; roll <= 10; roll++)
        printf("Score of student %d is %d\n", roll, marks[roll - 1]);
    return 0;
}
