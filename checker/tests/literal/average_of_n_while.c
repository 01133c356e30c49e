/* The literal build of average_of_n_while, written from its description. */
#include <stdio.h>

int main(void)
{
    int n, marks, count = 1;
    float sum = 0;

    printf("Enter number of students: ");
    scanf("%d", &n);
    while (count <= n) {
        printf("Enter marks of student %d: ", count);
        scanf("%d", &marks);
        count = count + 1;
        sum = sum + marks;
    }
    printf("Average marks of %d students is %f", n, sum / n);
    return 0;
}
