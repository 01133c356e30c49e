/* sum_of_three, built with another choice than ours: an answer that is not a number ends it
   with exit status 0 and nothing more. */
#include <stdio.h>

static int read_number(const char *prompt, int *number)
{
    printf("%s", prompt);
    fflush(stdout);
    return scanf("%d", number) == 1;
}

int main(void)
{
    int a, b, c;
    if (!read_number("Enter first number: ", &a) || !read_number("Enter second number: ", &b) ||
        !read_number("Enter third number: ", &c))
        return 0;
    printf("Sum is %d\n", a + b + c);
    return 0;
}
