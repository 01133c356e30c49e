/* pointer_calculator, built with other choices than ours where its description leaves them
   open: its own line where there is no quotient, and nothing more after an answer that is not
   a number, with exit status 0. Its prompts are left to the C library, as a student's are:
   shown before each read on a terminal, held in the buffer on a pipe. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    int first, second;
    int *a = &first, *b = &second;
    printf("Enter first number: ");
    if (scanf("%d", a) != 1)
        return 0;
    printf("Enter second number: ");
    if (scanf("%d", b) != 1)
        return 0;
    printf("%d added to %d is %d\n", *a, *b, *a + *b);
    printf("%d deducted from %d is %d\n", *b, *a, *a - *b);
    printf("%d times %d is %d\n", *a, *b, *a * *b);
    if (*b == 0 || (*a == INT_MIN && *b == -1))
        printf("No quotient\n");
    else
        printf("Quotient when %d is divided by %d is %d\n", *a, *b, *a / *b);
    return 0;
}
