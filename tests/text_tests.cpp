// Texts as the tools show them: the columns a text takes on a terminal, lines wrapped and cut
// within a width, and texts escaped so that nothing in them acts on a terminal.
#include "text/text.hpp"

#include <clocale>
#include <gtest/gtest.h>

namespace {

struct width_case {
    std::string text;
    std::size_t columns;
};

// Wide characters take two columns, combining marks none, whatever the process's own locale.
TEST(text, columns_are_counted_as_a_terminal_draws_them)
{
    const width_case cases[] = {
        {"", 0},
        {"sum_of_three", 12},
        {"\xe5\xad\xa6\xe7\x94\x9f", 4},                     // 学生
        {"\xf0\x9f\x98\x80", 2},                             // an emoji
        {"e\xcc\x81", 1},                                    // e and a combining acute accent
        {"ann \xe5\xad\xa6\xe7\x94\x9f", 8},                 // ann 学生
        {"\xc2\xb7\xe2\x86\x92\xe2\x90\x8d\xe2\x86\xb5", 4}, // the visible white space
        {"\xe2\x9f\xa8no final newline\xe2\x9f\xa9", 18},    // ⟨no final newline⟩
        {std::string(text::ellipsis), 1},
        {"\xff"
         "a",
         2}, // a byte that starts no character
    };
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    for (const width_case& each : cases) {
        EXPECT_EQ(text::columns(each.text), each.columns) << each.text;
    }
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << "the process's locale changed";
}

struct layout_case {
    std::string line;
    std::size_t width;
    std::string shown;
};

// A cut keeps whole characters with their marks, and leaves a column for the ellipsis.
TEST(text, cuts_to_the_width_between_characters)
{
    const layout_case cases[] = {
        {"abc", 3, "abc"},
        {"abcdef", 4, "abc\xe2\x80\xa6"},
        {"\xe5\xad\xa6\xe7\x94\x9f"
         "ab",
         4,
         "\xe5\xad\xa6\xe2\x80\xa6"}, // 学… in 3
        {"\xe5\xad\xa6\xe7\x94\x9f"
         "ab",
         5,
         "\xe5\xad\xa6\xe7\x94\x9f\xe2\x80\xa6"},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 3, "\xf0\x9f\x98\x80\xe2\x80\xa6"},
        {"e\xcc\x81"
         "e\xcc\x81"
         "e\xcc\x81",
         2,
         "e\xcc\x81\xe2\x80\xa6"},
    };
    for (const layout_case& each : cases) {
        const std::string cut = text::cut_to(each.line, each.width);
        EXPECT_EQ(cut, each.shown) << each.line << " at " << each.width;
        EXPECT_LE(text::columns(cut), each.width) << cut;
    }
}

// Words go to the next line where they would pass the width, counted in columns; the line's own
// indent stays, and a word wider than the width is cut where a program's line is folded.
TEST(text, wraps_words_within_the_width)
{
    const layout_case wrapped[] = {
        {"one two three", 7, "one two\nthree\n"},
        {"  one two", 5, "  one\ntwo\n"},
        {"\xe5\xad\xa6\xe7\x94\x9f \xe5\xad\xa6\xe7\x94\x9f \xe5\xad\xa6\xe7\x94\x9f",
         9,
         "\xe5\xad\xa6\xe7\x94\x9f \xe5\xad\xa6\xe7\x94\x9f\n\xe5\xad\xa6\xe7\x94\x9f\n"},
        {"\xe5\xad\xa6\xe7\x94\x9f \xe5\xad\xa6\xe7\x94\x9f",
         8,
         "\xe5\xad\xa6\xe7\x94\x9f\n\xe5\xad\xa6\xe7\x94\x9f\n"},
    };
    for (const layout_case& each : wrapped) {
        EXPECT_EQ(text::wrapped(each.line, each.width), each.shown) << each.line;
    }
    EXPECT_EQ(text::wrapped("one two three", 7, "  "), "one two\n  three\n");
    EXPECT_EQ(text::folded("in /a/very/long/folder: gcc", 12, "  "),
              "in\n  /a/very/l\xe2\x80\xa6\n  gcc\n");
    EXPECT_EQ(text::folded("fits  as  it is", 15, "  "), "fits  as  it is\n");
}

struct escape_case {
    std::string text;
    std::string escaped;
    std::string safe;
    std::string harmless_line;
};

// An escape sequence, a byte that starts no character and a character that reorders the line
// come out as \xNN, so that none acts on a terminal; printable UTF-8 stays as it is.
TEST(text, escapes_what_would_act_on_a_terminal)
{
    const escape_case cases[] = {
        {"a\n\t\"\\", "a\\n\\t\\\"\\\\", "a\n\\x09\"\\\\", "a\\x0a\\x09\"\\"},
        {"\x1b[31mred", "\\x1b[31mred", "\\x1b[31mred", "\\x1b[31mred"},
        {"\xe5\xad\xa6\xe7\x94\x9f",
         "\\xe5\\xad\\xa6\\xe7\\x94\\x9f",
         "\xe5\xad\xa6\xe7\x94\x9f",
         "\xe5\xad\xa6\xe7\x94\x9f"},
        {"\xe2\x80\xae"
         "abc",
         "\\xe2\\x80\\xae"
         "abc",
         "\\xe2\\x80\\xae"
         "abc",
         "\\xe2\\x80\\xae"
         "abc"},
        {"\xc3", "\\xc3", "\\xc3", "\\xc3"},
    };
    for (const escape_case& each : cases) {
        EXPECT_EQ(text::escaped(each.text), each.escaped) << each.escaped;
        EXPECT_EQ(text::safe(each.text), each.safe) << each.escaped;
        EXPECT_EQ(text::harmless_line(each.text), each.harmless_line) << each.escaped;
        // What safe made, harmless leaves as it is.
        EXPECT_EQ(text::harmless(each.safe), each.safe) << each.escaped;
    }
    EXPECT_EQ(text::visible(" \t\r\n\\"), "\xc2\xb7\xe2\x86\x92\xe2\x90\x8d\xe2\x86\xb5\\\\");
}

} // namespace
