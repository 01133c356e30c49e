// Reads one character and tells whether it is a letter, a decimal digit or any other, special,
// character.
#include "console/console.hpp"

#include <cstdio>

int main()
{
    std::printf("Enter a character: ");
    // The very next character typed, even a space or the newline of an empty answer.
    const char a = console::read_char();
    std::printf("Entered character is ");
    // Plain ASCII ranges: a byte of 128 or above is neither a letter nor a digit.
    if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z')) {
        std::printf("an alphabet");
    } else if (a >= '0' && a <= '9') {
        std::printf("a number");
    } else {
        std::printf("a special character");
    }
    std::printf("\n");
}
