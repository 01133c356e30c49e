/* The literal build of array_pointer_walk, written from its description. */
#include <stdio.h>

/* Prints addresses to show that a pointer's type sets its step: a + i moves by whole rows of five
   ints, *a + i and b + i by single ints. */
int main(void)
{
    int b[5] = {1, 2, 3, 4, 5};
    int spare[5][5];
    int (*a)[5] = spare;
    int i;
    for (i = 0; i < 5; i++)
        printf("%p i\n", (void *)(a + i));
    a = &b;
    for (i = 0; i < 5; i++)
        printf("%p\n", (void *)(*a + i));
    printf("%p i\n", (void *)(a + i));
    puts("'a' Over ");
    for (i = 0; i < 5; i++) {
        /* *b is the first element, so this adds i to the value 1 and prints 1 to 5. */
        printf("%d \n", *b + i);
        printf("%p i\n", (void *)(b + i));
    }
    return 0;
}
