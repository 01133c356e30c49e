/* The literal build of hex_binary_converter, written from its description. */
#include <stdio.h>
#include <string.h>

/* Reads one word, turns each hexadecimal digit into its group of four bits, and prints either the
   whole binary text or the first character that is no such digit. The loop appends the groups from
   left to right, so "2f" becomes 00101111, and invalid_error decides which message follows. */
int main(void)
{
    char num_in_hex[100] = "";
    /* At most 99 digits are read, which give 396 characters, so the terminating zero still fits. */
    char num_in_binary[400];
    char invalid_error = '\0';
    long iter;
    printf("Enter a hexadecimal number(shouldn't exceed 100 digits): ");
    scanf("%99s", num_in_hex);
    iter = strlen(num_in_hex);
    /* strcat appends at the terminating zero, so the buffer must hold an empty string before the
       first digit. */
    memset(num_in_binary, 0, sizeof num_in_binary);
    for (int i = 0; i < iter; i++) {
        switch (num_in_hex[i]) {
        case '0': strcat(num_in_binary, "0000"); break;
        case '1': strcat(num_in_binary, "0001"); break;
        case '2': strcat(num_in_binary, "0010"); break;
        case '3': strcat(num_in_binary, "0011"); break;
        case '4': strcat(num_in_binary, "0100"); break;
        case '5': strcat(num_in_binary, "0101"); break;
        case '6': strcat(num_in_binary, "0110"); break;
        case '7': strcat(num_in_binary, "0111"); break;
        case '8': strcat(num_in_binary, "1000"); break;
        case '9': strcat(num_in_binary, "1001"); break;
        case 'A': case 'a': strcat(num_in_binary, "1010"); break;
        case 'B': case 'b': strcat(num_in_binary, "1011"); break;
        case 'C': case 'c': strcat(num_in_binary, "1100"); break;
        case 'D': case 'd': strcat(num_in_binary, "1101"); break;
        case 'E': case 'e': strcat(num_in_binary, "1110"); break;
        case 'F': case 'f': strcat(num_in_binary, "1111"); break;
        default: invalid_error = num_in_hex[i]; break;
        }
        /* A break in the switch leaves only the switch; this test is what ends the loop at the
           first bad character. */
        if (invalid_error != '\0')
            break;
    }
    if (invalid_error != '\0') {
        printf("Character %c is NOT a hex character, aborting!!!\n", invalid_error);
    } else {
        printf("%s in binary is ", num_in_hex);
        puts(num_in_binary);
    }
    return 0;
}
