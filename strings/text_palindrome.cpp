// Reads a line of text and tells whether it reads the same backwards, byte for byte: case,
// spaces and punctuation count.
#include "console/console.hpp"

#include <array>
#include <cstdio>
#include <cstring>

int main()
{
    // Up to 99 characters of the line, and its newline when that fits.
    std::array<char, 100> text;
    std::printf("Enter string: ");
    const console::text_read line = console::read_line(text);

    // Only part of a longer line is in the field, and a verdict on that part would not be
    // about the line.
    if (line.cut_short) {
        console::reject({text.data(), line.length}, "a line of at most 99 characters");
    }

    // A stored newline is left out of the test. The last line of the input may end without
    // one, and the newline of a line of 99 characters stays in the input.
    const int len = static_cast<int>(std::strlen(text.data()));
    int i = len - 1;
    if (i >= 0 && text[i] == '\n') {
        i = i - 1;
    }

    // The walk goes on past the middle: every pair is compared twice, once from each side.
    int j = 0;
    int flag = 1;
    while (i >= 0) {
        if (text[i] != text[j]) {
            flag = 0;
            break;
        }
        j++;
        i--;
    }

    if (flag == 1) {
        std::puts("Text is palindrome");
    } else {
        std::puts("Text is not palindrome");
    }
}
