/* The literal build of even_odd_text_files, written from its description. */
#include <stdio.h>

/* Sorts twenty integers from the input into two text files, even and odd, each under a heading
   line. Both files are opened before the first prompt and written as the numbers arrive. */
int main(void)
{
    FILE *even, *odd;
    int user_input, i;

    even = fopen("evenno.txt", "w");
    odd = fopen("oddno.txt", "w");
    fprintf(even, "%s\n", "Even Numbers:");
    fprintf(odd, "%s\n", "Odd Numbers: ");
    printf("There is a total input of 20 numbers!\n");
    for (i = 1; i <= 20; i++) {
        printf("\nEnter Number %d : ", i);
        scanf("%d", &user_input);
        /* Compares with 0 because a negative odd number leaves -1: -3 % 2 is -1. */
        if (user_input % 2 == 0)
            fprintf(even, "%d ", user_input);
        else
            fprintf(odd, "%d ", user_input);
    }
    printf("Numbers Added Successfully\n");
    fclose(even);
    fclose(odd);
    return 0;
}
