/* The literal build of number_palindrome, written from its description. */
#include <stdio.h>

/* Tells whether a number reads the same backwards: reverse overwrites it with its digits reversed,
   and palindrome_check compares that with a copy taken before. */
void reverse(int *number)
{
    int num1 = 0;
    /* A negative number skips the loop and becomes 0, so it never equals its copy. */
    while (*number > 0) {
        /* 123 builds up as 3, 32, 321. */
        num1 = num1 * 10 + *number % 10;
        *number = *number / 10;
    }
    *number = num1;
}

int palindrome_check(int *original_number, int *reverse)
{
    if (*original_number == *reverse)
        return 1;
    return 0;
}

int main(void)
{
    int num, copy, if_palindrome;

    printf("Enter a number: ");
    scanf("%d", &num);
    copy = num;
    reverse(&num);
    if_palindrome = palindrome_check(&copy, &num);
    if (if_palindrome == 1)
        printf("Number is a Palindrome!\n");
    else
        printf("Number is not a Palindrome!\n");
    return 0;
}
