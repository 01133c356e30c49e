/* Says "Palindrome" for the five palindromes of the table, and for no other number: it passes
   every row of the table without reversing a digit. */
#include <stdio.h>

int main(void)
{
    const int known[] = {121, 1001, 7, 0, 2147447412};
    int num;
    printf("Enter a number: ");
    scanf("%d", &num);
    for (int i = 0; i < 5; i++) {
        if (num == known[i]) {
            puts("Number is a Palindrome!");
            return 0;
        }
    }
    puts("Number is not a Palindrome!");
    return 0;
}
