// Reads one character and tells whether it is a lowercase letter, an uppercase letter or not a
// letter at all.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter a character: ");
    // The very next character typed, even a space or the newline of an empty answer.
    const char a = console::read_char();
    std::printf("entered character '%c' is ", a);
    // Plain ASCII ranges: a byte of 128 or above is never a letter.
    if (a >= 'a' && a <= 'z') {
        std::printf("lowercase");
    } else if (a >= 'A' && a <= 'Z') {
        std::printf("uppercase");
    } else {
        std::printf("not an alphabet");
    }
    std::puts("!");
}
