/* The literal build of text_palindrome, written from its description. */
#include <stdio.h>
#include <string.h>

int main(void)
{
    char text[100] = ""; /* holds a text even when the input ends before the line */
    int len, i, j = 0, flag = 1;

    printf("Enter string: ");
    fgets(text, 100, stdin);
    len = (int)strlen(text);
    for (i = len - 2; i >= 0; i--) {
        if (text[i] != text[j]) {
            flag = 0;
            break;
        }
        j++;
    }
    if (flag == 1)
        printf("Text is palindrome\n");
    else
        printf("Text is not palindrome\n");
    return 0;
}
