// Reads a line of text and prints it back between double quotes.
#include "console/console.hpp"

#include <array>
#include <cstdio>

int main()
{
    // Up to 99 characters of the line; its newline is read but not kept.
    std::array<char, 100> s;
    std::printf("Enter something: ");
    console::read_line_without_newline(s);

    std::printf("You entered \"");
    std::puts(s.data());
    std::putchar('"');
}
