/* The literal build of average_of_n_for, written from its description. */
#include <stdio.h>

int main(void)
{
    int n, marks, i;
    float sum = 0;

    printf("Enter the number of students: ");
    scanf("%d", &n);
    for (i = 1; i <= n; i++) {
        printf("Enter marks of student %d: ", i);
        scanf("%d", &marks);
        sum = sum + marks;
    }
    printf("Average marks of %d students is %f\n", n, sum / n);
    return 0;
}
