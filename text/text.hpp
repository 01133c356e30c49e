// Texts as the tools show them to a person: escaped, with white space made visible, cut to a
// width, a few lines of a longer text, indented, joined.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// What stands where a text is cut short.
inline constexpr std::string_view ellipsis = "\xe2\x80\xa6";

// The character that a well-formed UTF-8 sequence at the start of text encodes, and the
// sequence's length; a length of 0 where the bytes start no such sequence (a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, a code past U+10FFFF). The text is
// not empty.
struct utf8_character {
    char32_t code = 0;
    std::size_t length = 0;
};
utf8_character first_character(std::string_view text);

// The text with its ASCII letters in lower case.
std::string lowered(std::string_view text);

// The text as a C string literal would hold it, without the quotes: every newline, tab, carriage
// return, backslash, double quote and unprintable byte escaped.
std::string escaped(std::string_view text);

// The text as it may reach a terminal: printable ASCII and well-formed UTF-8 of printable
// characters as they are, newlines kept; every other byte (a control character, the start of an
// escape sequence, malformed UTF-8, a character that reorders the line) as \xNN, and a
// backslash doubled, so that nothing a program or a compiler printed acts on the terminal.
std::string safe(std::string_view text);

// The text with every byte that text::safe would escape but the backslash as \xNN, and every
// other byte as it is: nothing in it acts on a terminal, and a text that text::safe made, or
// that harmless made, comes out as it went in. For a text of unknown source at the last step
// before it is shown.
std::string harmless(std::string_view text);

// The text as harmless makes it, with a newline as \x0a too, so that it keeps to its line.
std::string harmless_line(std::string_view text);

// A character that a terminal acts on or that reorders the line, rather than one it shows: a C0
// or C1 control character, DEL, or a directional embedding, override or isolate (U+202A to
// U+202E, U+2066 to U+2069).
bool is_control_or_reordering(char32_t code);

// Each line of the text made safe, then cut to at most width columns.
std::string safe_lines(std::string_view text, std::size_t width);

// What the visible texts mean, in one line.
inline constexpr std::string_view legend =
    "\xc2\xb7 space, \xe2\x86\x92 tab, \xe2\x90\x8d carriage return, \xe2\x86\xb5 newline, \\xNN "
    "another unprintable byte";

// One byte as a visible text shows it, with the columns it takes on a terminal.
struct shown_byte {
    std::string text;
    std::size_t width = 1;
};
shown_byte visible(char c);

// The text with every byte as visible(c) shows it: a space as a middle dot, a tab as an arrow, a
// carriage return and a newline as their symbols, a backslash doubled and any other byte outside
// printable ASCII as \xNN.
std::string visible(std::string_view text);

// The columns that a text of UTF-8 takes on a terminal, as glibc's wcwidth counts them under a
// UTF-8 locale (C.UTF-8, for this thread while it counts; the process's locale is left as it
// is): 学生 takes 4, an emoji 2, a letter and its combining accent 1. A malformed byte or a
// control character takes 1; without that locale, every character takes 1.
std::size_t columns(std::string_view text);

// The text followed by spaces up to to columns, and by one space at least.
std::string padded(std::string_view text, std::size_t to);

// The line cut to at most width columns, the last of them the ellipsis where it is cut: never
// inside a character, nor between a character and the marks that combine with it.
std::string cut_to(std::string_view line, std::size_t width);

// The words of the line within width columns, a line break between two words where the next
// does not fit: the line's own indent stays on its first line, and continuation starts each
// later one. Every line ends with a newline.
std::string wrapped(std::string_view line, std::size_t width, std::string_view continuation = "");

// A line that a program or a compiler printed, within width columns: as it is where it fits,
// else wrapped as wrapped wraps it, with a word wider than the width cut.
std::string folded(std::string_view line, std::size_t width, std::string_view continuation);

// The text with every occurrence of what taken out, such as the folder of a copy that a
// compiler or a sanitizer names a student's file by.
std::string without(std::string text, std::string_view what);

// At most count lines of the text, from the start of the line that holds the byte at offset
// from, each with its newline.
std::string lines_from(std::string_view text, std::size_t from, std::size_t count);

// Every line of the text with indent before it.
std::string indented(std::string_view text, std::string_view indent);

// The words, with separator between each two.
template <typename Words>
std::string joined(const Words& words, std::string_view separator = " ")
{
    std::string line;
    for (const auto& word : words) {
        if (!line.empty()) {
            line.append(separator);
        }
        line.append(word);
    }
    return line;
}

} // namespace text
