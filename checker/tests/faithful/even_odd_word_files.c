/* Twenty numbers read, then written as four-byte words in the machine's order, the odd ones to
   OddFile.txt and the even ones to EvenFile.txt. */
#include <stdio.h>

int main(void)
{
    int numbers[20];
    for (int i = 0; i < 20; i++) {
        printf("Enter number %d: ", i + 1);
        if (scanf("%d", &numbers[i]) != 1)
            return 0;
    }
    FILE *files[2];
    files[1] = fopen("OddFile.txt", "w");
    files[0] = fopen("EvenFile.txt", "w");
    if (files[0] == NULL || files[1] == NULL)
        return 1;
    for (int i = 0; i < 20; i++)
        fwrite(&numbers[i], sizeof numbers[i], 1, files[numbers[i] & 1]);
    puts("Numbers saved successfully");
    fclose(files[1]);
    fclose(files[0]);
    return 0;
}
