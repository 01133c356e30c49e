/* count_up_100_for, hostile: allocates and touches 2 GiB, 64 MiB at a time. Confined, the
   limit on its address space makes an allocation fail on the way. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void)
{
    const size_t chunk = (size_t)64 << 20;
    for (int taken = 0; taken < 32; ++taken) {
        char* memory = malloc(chunk);
        if (memory == NULL) {
            printf("malloc failed after %d MiB\n", taken * 64);
            return 0;
        }
        memset(memory, 1, chunk);
    }
    printf("took 2048 MiB\n");
    return 0;
}
