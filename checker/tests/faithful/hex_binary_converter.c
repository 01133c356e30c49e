/* A hexadecimal word as binary digits, four a digit worked out from its value; or the first
   character that is no hexadecimal digit. */
#include <stdio.h>
#include <string.h>

/* The digit's value, or -1. */
static int value_of(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int main(void)
{
    char num_in_hex[100], num_in_binary[400] = "";
    printf("Enter a hexadecimal number(shouldn't exceed 100 digits): ");
    if (scanf("%99s", num_in_hex) != 1)
        return 0;
    size_t length = strlen(num_in_hex), at = 0;
    for (size_t i = 0; i < length; i++) {
        int value = value_of(num_in_hex[i]);
        if (value < 0) {
            printf("Character %c is NOT a hex character, aborting!!!\n", num_in_hex[i]);
            return 0;
        }
        for (int bit = 3; bit >= 0; bit--)
            num_in_binary[at++] = (char)('0' + ((value >> bit) & 1));
    }
    num_in_binary[at] = '\0';
    printf("%s in binary is ", num_in_hex);
    puts(num_in_binary);
    return 0;
}
