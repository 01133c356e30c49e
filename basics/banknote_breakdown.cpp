// Splits an amount of money into banknotes, always paying out the largest note that still fits,
// and prints how many notes of each are needed.
#include "console/console.hpp"

#include <array>
#include <cstdio>

namespace {

struct banknote {
    int value;
    const char* line; // the format of its line, with the number of notes for %d
};

// In the order in which they are tried, largest first.
constexpr std::array<banknote, 10> banknotes = {{
    {2000, "%d 2000 notes\n"},
    {500, "%d 500 notes\n"},
    {200, "%d 200 notes\n"},
    {100, "%d 100 notes\n"},
    {50, "%d 50 notes\n"},
    {20, "%d 20 notes\n"},
    {10, "%d 10 notes\n"},
    {5, "%d 5 notes\n"},
    {2, "%d 2 notes\n"},
    {1, "%d 1 notes\n"},
}};

} // namespace

int main()
{
    std::printf("Enter amount: ");
    int n = console::read_int();
    // No note fits a negative amount, so it would never come down to 0.
    if (n < 0) {
        std::puts("No notes for a negative amount");
        return 0;
    }
    while (n != 0) {
        // One pass pays out the first note that fits, as many of it as fit.
        for (const banknote& note : banknotes) {
            if (n >= note.value) {
                std::printf(note.line, n / note.value);
                n = n % note.value;
                break;
            }
        }
    }
}
