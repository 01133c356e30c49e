// How two texts differ, shown for a person to read: every space, tab, carriage return and
// newline visible (as text::visible shows them), a missing final newline marked, long texts as
// a compact diff of lines, each line in a window that fits the width.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The widest window of a difference, in columns, whatever the width it is drawn at.
inline constexpr std::size_t widest_window = 400;

// Of one of two texts that differ, what their difference shows: its size, and its lines from the
// line of the first difference, as many as a difference shows, each cut as difference_window
// says.
struct shown_text {
    std::size_t size = 0;
    std::vector<std::string> lines = {}; // none where the text ends before that line
    // The lines after those, up to the lines that both texts end with.
    std::size_t more_lines = 0;
};

// All that a difference needs to be drawn at any width, however long the texts: where they first
// differ, the line before, and the lines of each text from there. Of each line only what a
// window can show is kept: its first widest_window + 2 bytes, and the bytes from a little before
// the column of the difference to widest_window + 2 past it, with the left_out bytes between the
// two dropped; a line cut short keeps its last byte, so that whether it ends in a newline stays.
struct difference_window {
    place where;
    std::size_t left_out = 0;
    std::optional<std::string> line_before = {}; // the line before the first difference's, if any
    shown_text expected = {};
    shown_text actual = {};
    // The run was stopped at an output limit of this many bytes, past which the actual text was
    // not all taken: the sizes say "got more than" the limit. 0 where it was not.
    std::size_t got_more_than = 0;
};
difference_window window_of(std::string_view expected, std::string_view actual);

// The texts' first difference, on several lines each starting with indent: where it is ("at line
// 2, column 7 (byte 30); ..."), then the lines of both texts from there, with the line before
// them as context and a caret under the first differing character, each line but the first
// within width columns (the first is wrapped by its reader). Empty when the texts are equal.
std::string difference(std::string_view expected, std::string_view actual, std::string_view indent,
                       std::size_t width);
// The same, drawn from the window of two texts that differ.
std::string difference(const difference_window& window, std::string_view indent, std::size_t width);
// Whether a window read back from a file is one that window_of could give: the place within the
// lines kept, no more lines than a difference shows, none longer than a window keeps. A difference
// is drawn only from such a window.
bool well_formed(const difference_window& window);
// Its bytes, as the results count them: those of the lines it keeps.
std::size_t size_of(const difference_window& window);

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
