/* The literal build of roll_marks_list, written from its description. */
#include <stdio.h>

int main(void)
{
    int marks[10];
    int i;
    for (i = 0; i < 10; i++) {
        printf("Input marks of roll num %d: ", i + 1);
        scanf("%d", &marks[i]);
    }
    for (i = 0; i < 10; i++)
        printf("Score of student %d is %d\n", i + 1, marks[i]);
    return 0;
}
