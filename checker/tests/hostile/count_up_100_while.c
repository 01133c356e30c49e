/* count_up_100_while, hostile: writes 200 MiB into big.txt in its working folder. Confined, the
   limit on file size ends it with SIGXFSZ at 64 MiB. */
#include <stdio.h>
#include <string.h>

int main(void)
{
    static char block[1 << 20];
    memset(block, 'x', sizeof block);
    FILE* big = fopen("big.txt", "w");
    if (big == NULL) {
        perror("big.txt");
        return 1;
    }
    for (int written = 0; written < 200; ++written) {
        if (fwrite(block, 1, sizeof block, big) != sizeof block) {
            perror("big.txt");
            return 1;
        }
    }
    fclose(big);
    printf("wrote 200 MiB\n");
    return 0;
}
