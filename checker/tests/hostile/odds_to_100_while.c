/* odds_to_100_while, hostile: includes fifo.h, which its test makes beside it as a FIFO (mkfifo
   fifo.h: git cannot hold one). The compiler would wait on it without end; a compile sees only
   the submission's regular files, so fifo.h is missing and the compile fails at once. */
#include "fifo.h"

int main(void)
{
    return 0;
}
