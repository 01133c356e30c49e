// How two texts differ, shown for a person to read: every space, tab, carriage return and
// newline visible, a missing final newline marked, long texts as a compact diff of lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace harness {

// What the shown texts mean, in one line.
inline constexpr std::string_view legend =
    "\xc2\xb7 space, \xe2\x86\x92 tab, \xe2\x90\x8d carriage return, \xe2\x86\xb5 newline, \\xNN "
    "another unprintable byte";

// The text as the reports show it: a space as a middle dot, a tab as an arrow, a carriage return
// and a newline as their symbols, a backslash doubled and any other byte outside printable ASCII
// as \xNN.
std::string visible(std::string_view text);

// Where two texts first differ: the byte offset, and its line and column, counted from 1.
struct place {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
};
place first_difference(std::string_view expected, std::string_view actual);

// The texts' first difference, on several lines each starting with indent: where it is ("at line
// 2, column 7 (byte 30); ..."), then the lines of both texts from there, with the line before
// them as context and a caret under the first differing character. Empty when the texts are
// equal.
std::string difference(std::string_view expected, std::string_view actual, std::string_view indent);

// The same in one line: where, and a few characters of both texts from there, for example
// 1:68 "is6↵", expected "is·6↵".
std::string brief_difference(std::string_view expected, std::string_view actual);

} // namespace harness
