/* The literal build of class_average_50, written from its description. */
#include <stdio.h>

int main(void)
{
    int students[50];
    float sum = 0;
    int i;
    for (i = 0; i < 50; i++) {
        printf("Input marks of student %d: ", i + 1);
        scanf("%d", &students[i]);
    }
    for (i = 0; i < 50; i++)
        sum = sum + students[i];
    printf("Average marks of class is %f\n", sum / 50);
    return 0;
}
