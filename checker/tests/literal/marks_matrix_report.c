/* The literal build of marks_matrix_report, written from its description. */
#include <stdio.h>

/* Reads the marks of six students in five subjects, then prints the average of each subject, the
   average of the students' totals, and the student with the highest total. */
int main(void)
{
    int marks[6][5];
    int i, j;
    float total = 0, sum = 0;
    int highest = 0, topper = 0;
    for (i = 0; i < 6; i++) {
        for (j = 0; j < 5; j++) {
            printf("Enter Mark of student %d in subject %d : ", i + 1, j + 1);
            scanf("%d", &marks[i][j]);
        }
    }
    /* The subject is the outer loop here, so that total gathers one column before it is reset. */
    for (j = 0; j < 5; j++) {
        for (i = 0; i < 6; i++) {
            total = total + marks[i][j];
            sum = sum + marks[i][j];
        }
        printf("Average marks of subject %d is %f\n", j + 1, total / 6);
        total = 0;
    }
    /* This divides by students, not by marks: if every mark is 50, it prints 250. */
    printf("Total average marks of class is %f\n", sum / 6);
    sum = 0;
    for (i = 0; i < 6; i++) {
        for (j = 0; j < 5; j++)
            sum = sum + marks[i][j];
        /* On a tie the earlier student stays on top. */
        if (sum > highest) {
            topper = i;
            highest = sum;
        }
        sum = 0;
    }
    printf("Student with highest marks is student %d with %d marks\n", topper + 1, highest);
    return 0;
}
