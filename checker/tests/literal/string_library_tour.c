/* The literal build of string_library_tour, written from its description. */
#include <stdio.h>
#include <string.h>

/* Shows the length, comparison, concatenation and search functions of the C library on fixed
   strings. The comparisons come first, since the concatenations change string1 and string4 in
   place. */
int main(void)
{
    /* Room for 12 characters, the 15 of string3 and the terminating zero. */
    char string1[28] = "Hello world!";
    char string2[13] = "Hello world!";
    char string3[16] = "Something else!";
    char string4[11] = "Hello";
    int cmp;
    char s;

    printf("Length of string is %ld\n\n", (long)strlen(string1));
    cmp = strcmp(string1, string2);
    printf("Result after strcmp on string1 and string2: %d\n", cmp);
    /* For unequal strings the standard fixes only the sign, so the number printed depends on the C
       library. */
    cmp = strcmp(string1, string3);
    printf("Result after strcmp on string1 and string3: %d\n", cmp);
    cmp = strcmp(string1, string4);
    printf("Result after strcmp on string1 and string4: %d\n\n", cmp);
    cmp = strncmp(string1, string2, 5);
    printf("Result after strncmp on string1 and string2 on first 5 chars is: %d\n", cmp);
    cmp = strncmp(string1, string3, 5);
    printf("Result after strncmp on string1 and string3 on first 5 chars is: %d\n", cmp);
    /* The first five characters match, so this is 0, although strcmp found the strings unequal. */
    cmp = strncmp(string1, string4, 5);
    printf("Result after strncmp on string1 and string4 on first 5 chars is: %d\n\n", cmp);
    strcat(string1, string3);
    printf("string1 after concatenating string3 is '%s'\n\n", string1);
    strncat(string4, string1, 5);
    printf("string4 after concatenating the first 5 chars of string1 is '%s'\n\n", string4);
    s = 'e';
    /* strchr returns a pointer into string4, so "HelloHello" is printed from its first e:
       "elloHello". */
    printf("string 'from' the first occurence of '%c' is%s", s, strchr(string4, s));
    return 0;
}
