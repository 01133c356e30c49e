/* The literal build of even_odd_word_files, written from its description. */
#define _DEFAULT_SOURCE /* putw */
#include <stdio.h>

/* Reads twenty integers into an array, then splits them by parity into two files. putw writes the
   bytes of an int as they lie in memory, so the files are binary and depend on the machine's int
   size and byte order. */
int main(void)
{
    int numbers[20];
    FILE *odd, *even;
    int i;

    for (i = 0; i < 20; i++) {
        printf("Enter number %d: ", i + 1);
        scanf("%d", &numbers[i]);
    }
    odd = fopen("OddFile.txt", "w");
    even = fopen("EvenFile.txt", "w");
    for (i = 0; i < 20; i++) {
        if (numbers[i] % 2 == 0)
            putw(numbers[i], even);
        else
            putw(numbers[i], odd);
    }
    printf("Numbers saved successfully\n");
    fclose(odd);
    fclose(even);
    return 0;
}
