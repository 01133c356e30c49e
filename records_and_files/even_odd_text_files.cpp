// Reads twenty integers and writes them, as text, to evenno.txt and oddno.txt in the current
// directory: the even numbers to the one, the odd numbers to the other.
#include "console/console.hpp"

#include <cstdio>

// Hands what was just written to the file over to the system at once, so that the numbers typed
// so far are in the file whatever happens next, and a file that cannot take them is noticed
// before the next number is asked for.
void store(std::FILE* file, const char* name, int written)
{
    if (written < 0 || std::fflush(file) != 0) {
        console::file_failed(name);
    }
}

int main()
{
    std::FILE* even = std::fopen("evenno.txt", "w");
    if (even == nullptr) {
        console::file_failed("evenno.txt");
    }
    std::FILE* odd = std::fopen("oddno.txt", "w");
    if (odd == nullptr) {
        console::file_failed("oddno.txt");
    }
    // Under two names of one file, the numbers of the one kind would overwrite the other's.
    if (console::same_file(even, odd)) {
        console::fail("evenno.txt and oddno.txt are the same file");
    }
    store(even, "evenno.txt", std::fprintf(even, "%s\n", "Even Numbers:"));
    store(odd, "oddno.txt", std::fprintf(odd, "%s\n", "Odd Numbers: "));

    std::puts("There is a total input of 20 numbers!");
    for (int i = 1; i <= 20; i++) {
        std::printf("\nEnter Number %d : ", i);
        const int user_input = console::read_int();
        if (user_input % 2 == 0) {
            store(even, "evenno.txt", std::fprintf(even, "%d ", user_input));
        } else {
            store(odd, "oddno.txt", std::fprintf(odd, "%d ", user_input));
        }
    }

    // Success is told only once both files are closed, and so known to hold all the numbers.
    if (std::fclose(even) != 0) {
        console::file_failed("evenno.txt");
    }
    if (std::fclose(odd) != 0) {
        console::file_failed("oddno.txt");
    }
    std::puts("Numbers Added Successfully");
}
