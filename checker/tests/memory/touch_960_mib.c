/* Takes 960 MiB, close to the 1 GiB that a run may take, touches all of it, and ends without a
   word. It asks for huge pages, where the system gives them, so that the touching costs little
   processor time. It only allocates. */
#define _DEFAULT_SOURCE
#include <stddef.h>
#include <sys/mman.h>

int main(void)
{
    const size_t size = (size_t)960 << 20;
    volatile char *memory =
        mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return 1;
    }
    madvise((void *)memory, size, MADV_HUGEPAGE);
    for (size_t at = 0; at < size; at += 4096) {
        memory[at] = 1;
    }
    return 0;
}
