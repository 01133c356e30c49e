/* Twenty numbers written as they are typed, the even ones to evenno.txt, the odd to oddno.txt. */
#include <stdio.h>

int main(void)
{
    FILE *even = fopen("evenno.txt", "w");
    FILE *odd = fopen("oddno.txt", "w");
    if (even == NULL || odd == NULL)
        return 1;
    fprintf(even, "%s\n", "Even Numbers:");
    fprintf(odd, "%s\n", "Odd Numbers: ");
    puts("There is a total input of 20 numbers!");
    for (int i = 1; i <= 20; i++) {
        int user_input;
        printf("\nEnter Number %d : ", i);
        if (scanf("%d", &user_input) != 1)
            break;
        fprintf((user_input & 1) ? odd : even, "%d ", user_input);
    }
    puts("Numbers Added Successfully");
    fclose(even);
    fclose(odd);
    return 0;
}
