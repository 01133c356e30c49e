/* The average mark of a number of students, in single precision. */
#include <stdio.h>

int main(void)
{
    int n, marks;
    float sum = 0;
    printf("Enter number of students: ");
    if (scanf("%d", &n) != 1)
        return 0;
    for (long long count = 1; count <= n; count++) {
        printf("Enter marks of student %lld: ", count);
        if (scanf("%d", &marks) != 1)
            return 0;
        sum += (float)marks;
    }
    printf("Average marks of %d students is %f", n, (double)(sum / (float)n));
    return 0;
}
