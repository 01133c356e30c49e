/* Whether an integer's digits read the same backwards, its reverse made in wrapping arithmetic. */
#include <stdio.h>

static void reverse(int *number)
{
    unsigned num1 = 0;
    while (*number > 0) {
        num1 = 10 * num1 + (unsigned)(*number % 10);
        *number /= 10;
    }
    *number = (int)num1;
}

static int palindrome_check(const int *original_number, const int *reversed)
{
    return *original_number == *reversed;
}

int main(void)
{
    int num, copy;
    printf("Enter a number: ");
    if (scanf("%d", &num) != 1)
        return 0;
    copy = num;
    reverse(&num);
    puts(palindrome_check(&copy, &num) ? "Number is a Palindrome!" : "Number is not a Palindrome!");
    return 0;
}
