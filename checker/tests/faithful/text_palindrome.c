/* A line tested as a palindrome, byte by byte from both ends, its last stored byte left out. */
#include <stdio.h>
#include <string.h>

int main(void)
{
    char text[100];
    printf("Enter string: ");
    if (fgets(text, sizeof text, stdin) == NULL)
        return 0;
    int len = (int)strlen(text), flag = 1;
    for (int i = len - 2, j = 0; i >= 0 && flag; i--, j++)
        flag = text[i] == text[j];
    puts(flag ? "Text is palindrome" : "Text is not palindrome");
    return 0;
}
