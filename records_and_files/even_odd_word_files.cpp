// Reads twenty integers, then writes each as a 4-byte binary word to OddFile.txt or EvenFile.txt
// in the current directory, by its parity.
#include "console/console.hpp"

#include <array>
#include <cstdio>

// Writes number as one word of 4 bytes in the machine's own byte order, as putw does; unlike
// putw, whose result cannot tell a failure from a written -1, fwrite says whether it went out.
void put_word(int number, std::FILE* file, const char* name)
{
    static_assert(sizeof number == 4);
    if (std::fwrite(&number, sizeof number, 1, file) != 1) {
        console::file_failed(name);
    }
}

int main()
{
    std::array<int, 20> numbers;
    for (int i = 0; i < 20; i++) {
        std::printf("Enter number %d: ", i + 1);
        numbers[i] = console::read_int();
    }

    std::FILE* odd = std::fopen("OddFile.txt", "w");
    if (odd == nullptr) {
        console::file_failed("OddFile.txt");
    }
    std::FILE* even = std::fopen("EvenFile.txt", "w");
    if (even == nullptr) {
        console::file_failed("EvenFile.txt");
    }
    // Under two names of one file, the numbers of the one kind would overwrite the other's.
    if (console::same_file(odd, even)) {
        console::fail("OddFile.txt and EvenFile.txt are the same file");
    }
    for (int i = 0; i < 20; i++) {
        if (numbers[i] % 2 == 0) {
            put_word(numbers[i], even, "EvenFile.txt");
        } else {
            put_word(numbers[i], odd, "OddFile.txt");
        }
    }

    // The words may wait in the files' buffers until they are closed: success is told only once
    // both files are closed, and so known to hold all the numbers.
    if (std::fclose(odd) != 0) {
        console::file_failed("OddFile.txt");
    }
    if (std::fclose(even) != 0) {
        console::file_failed("EvenFile.txt");
    }
    std::puts("Numbers saved successfully");
}
