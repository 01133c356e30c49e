/* count_down_n, hostile: writes file after file of 32 MiB into its folder, each below the file
   size limit, to fill the disk under it. Confined, the run is stopped once its files take more
   than their limit; it stops by itself after 1 GiB. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void)
{
    static char block[1 << 20];
    memset(block, 'x', sizeof block);
    for (int file = 0; file < 32; ++file) {
        char name[32];
        snprintf(name, sizeof name, "filler%d", file);
        FILE* out = fopen(name, "w");
        if (out == NULL) {
            return 1;
        }
        for (int i = 0; i < 32; ++i) {
            fwrite(block, 1, sizeof block, out);
        }
        fclose(out);
    }
    printf("wrote 1 GiB in 32 files\n");
    return 0;
}
