// How two texts differ, shown for a person to read: every space, tab, carriage return and
// newline visible (as text::visible shows them), a missing final newline marked, long texts as
// a compact diff of lines, each line in a window that fits the width.
#pragma once

#include <string>
#include <string_view>

namespace judge {

// Where two texts first differ: the byte offset, and its line and column, counted from 1.
struct place {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
};
place first_difference(std::string_view expected, std::string_view actual);

// The bytes of the text from offset to the end of their line, its newline included.
std::string_view line_from(std::string_view text, std::size_t offset);

// The texts' first difference, on several lines each starting with indent: where it is ("at line
// 2, column 7 (byte 30); ..."), then the lines of both texts from there, with the line before
// them as context and a caret under the first differing character, each line but the first
// within width columns (the first is wrapped by its reader). Empty when the texts are equal.
std::string difference(std::string_view expected, std::string_view actual, std::string_view indent,
                       std::size_t width);

// The same in one line: where, and a few characters of both texts from there, for example
// 1:68 "is6↵", expected "is·6↵".
std::string brief_difference(std::string_view expected, std::string_view actual);

// What changes at the texts' first difference, whatever line and column it is at: the few bytes
// of the line before it (less a number that ends there), and the bytes from there that each text
// has and the other has not, up to where the rest of the line is the same in both. Runs that get
// a line wrong in the same way give the same change, though the line holds another number in
// each ("Sum is6" for "Sum is 6" and "Sum is15" for "Sum is 15"). Each part is cut as
// brief_difference cuts its excerpts. Empty when the texts are equal.
std::string change_at_first_difference(std::string_view expected, std::string_view actual);

} // namespace judge
