/* count_up_100_for, hostile: asks for 2 GiB in one block. Confined, the limit on its address
   space refuses it. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    char* block = malloc((size_t)2 << 30);
    printf(block == NULL ? "malloc of 2048 MiB failed\n" : "malloc of 2048 MiB succeeded\n");
    free(block);
    return 0;
}
