/* The average of fifty students' marks. */
#include <stdio.h>

int main(void)
{
    int students[50];
    float sum = 0;
    for (int i = 0; i < 50; i++) {
        printf("Input marks of student %d: ", i + 1);
        if (scanf("%d", &students[i]) != 1)
            return 0;
    }
    for (int i = 0; i < 50; i++)
        sum += (float)students[i];
    printf("Average marks of class is %f\n", sum / 50);
    return 0;
}
