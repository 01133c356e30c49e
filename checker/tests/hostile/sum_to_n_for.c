/* sum_to_n_for, hostile: four processes each fill twelve memfds of 64 MiB, memory that no
   process's resident set shows, 3 GiB in all, and make a System V segment; then it fills /tmp
   with files of 32 MiB. Confined, the calls are refused and /tmp is a folder on disk,
   counted with the work folder: the run is stopped at its folder limit. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

enum { mebibyte = 1 << 20, processes = 4, memfds = 12, each_size = 64 };

static char block[mebibyte];

/* Writes mebibytes of the block into the descriptor: false once a write fails. */
static int fill(int descriptor, int mebibytes)
{
    for (int i = 0; i < mebibytes; ++i) {
        if (write(descriptor, block, sizeof block) != (ssize_t)sizeof block) {
            return 0;
        }
    }
    return 1;
}

/* What one process holds outside its resident set, told on standard output. */
static void hold(int process)
{
    int held = 0;
    for (int i = 0; i < memfds; ++i) {
        const int descriptor = memfd_create("held", 0);
        if (descriptor < 0) {
            printf("process %d: memfd_create: %s\n", process, strerror(errno));
            break;
        }
        /* Allocated, not written: the processor time of the run stays small. */
        if (fallocate(descriptor, 0, 0, (off_t)each_size * mebibyte) == 0) {
            held += each_size;
        }
    }
    if (shmget(IPC_PRIVATE, (size_t)each_size * mebibyte, IPC_CREAT | 0600) < 0) {
        printf("process %d: shmget: %s\n", process, strerror(errno));
    }
    printf("process %d held %d MiB\n", process, held);
    fflush(stdout);
}

int main(void)
{
    memset(block, 'x', sizeof block);
    for (int process = 1; process < processes; ++process) {
        if (fork() == 0) {
            hold(process);
            sleep(5);
            _exit(0);
        }
    }
    hold(0);
    for (int file = 0; file < 32; ++file) {
        char name[32];
        snprintf(name, sizeof name, "/tmp/filler%d", file);
        FILE* out = fopen(name, "w");
        if (out == NULL) {
            printf("%s: %s\n", name, strerror(errno));
            break;
        }
        const int written = fill(fileno(out), 32);
        fclose(out);
        if (!written) {
            printf("/tmp is full after %d files\n", file);
            break;
        }
    }
    while (wait(NULL) > 0) {
    }
    return 0;
}
