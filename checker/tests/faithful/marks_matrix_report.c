/* Six students' marks in five subjects: each subject's average, the class's, and the student
   with the highest total. */
#include <stdio.h>

int main(void)
{
    int marks[6][5], highest = 0, topper = 0;
    float total = 0, sum = 0;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++) {
            printf("Enter Mark of student %d in subject %d : ", i + 1, j + 1);
            if (scanf("%d", &marks[i][j]) != 1)
                return 0;
        }
    for (int j = 0; j < 5; j++) {
        for (int i = 0; i < 6; i++) {
            total += (float)marks[i][j];
            sum += (float)marks[i][j];
        }
        printf("Average marks of subject %d is %f\n", j + 1, total / 6);
        total = 0;
    }
    printf("Total average marks of class is %f\n", sum / 6);
    for (int i = 0; i < 6; i++) {
        sum = 0;
        for (int j = 0; j < 5; j++)
            sum += (float)marks[i][j];
        if (sum > (float)highest) {
            topper = i;
            highest = (int)sum;
        }
    }
    printf("Student with highest marks is student %d with %d marks\n", topper + 1, highest);
    return 0;
}
