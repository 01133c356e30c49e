// The difference renderer: where two texts differ, in a window within the width, every white
// space visible.
#include "judge/difference.hpp"
#include "text/text.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct difference_case {
    const char* name;
    std::string expected;
    std::string actual;
    std::string shown; // the full report, indented by two spaces
    // Read as line:column, then the actual text and the expected one: up to 3 characters before
    // the difference and up to 12 from it on, with an ellipsis where a text was cut.
    std::string brief;
};

class Difference : public testing::TestWithParam<difference_case> {};

TEST_P(Difference, shows_where_and_how)
{
    const difference_case& c = GetParam();
    // The width counts the indent and the labels too. In the case past the window a line has 2
    // columns of indent, 16 of label and line number, an ellipsis, 40 columns before the
    // difference, 32 from it on and another ellipsis: 2 + 16 + 1 + 72 + 1 = 92.
    EXPECT_EQ(judge::difference(c.expected, c.actual, "  ", 92), c.shown);
    EXPECT_EQ(judge::brief_difference(c.expected, c.actual), c.brief);
}

// 100 characters before the difference put it at column 101, counted from 1, and at byte 100,
// counted from 0. With the differing letter, the 50 of ys and a newline the text has 152 bytes,
// long enough to be cut on both sides.
const std::string xs(100, 'x');
const std::string ys(50, 'y');

INSTANTIATE_TEST_SUITE_P(
    cases, Difference,
    testing::Values(difference_case{"a_missing_final_newline",
                                    "Sum is 6\n",
                                    "Sum is 6",
                                    "  at line 1, column 9 (byte 8); expected 9 bytes, got 8\n"
                                    "  expected     1  Sum·is·6↵\n"
                                    "  actual       1  Sum·is·6⟨no final newline⟩\n"
                                    "                          ^\n",
                                    "1:9 …\"s·6\", expected …\"s·6↵\""},
                    // Only a window of each line shows, from 40 columns before the difference.
                    difference_case{
                        "a_difference_past_the_window",
                        xs + "A" + ys + "\n",
                        xs + "B" + ys + "\n",
                        "  at line 1, column 101 (byte 100); expected 152 bytes, got 152\n"
                        "  expected     1  …" +
                            std::string(40, 'x') + "A" + std::string(31, 'y') +
                            "…\n"
                            "  actual       1  …" +
                            std::string(40, 'x') + "B" + std::string(31, 'y') +
                            "…\n"
                            "                                                           ^\n",
                        "1:101 …\"xxxByyyyyyyyyyy\"…, expected …\"xxxAyyyyyyyyyyy\"…"},
                    difference_case{"extra_trailing_lines",
                                    "one\ntwo\n",
                                    "one\ntwo\nthree\nfour\nfive\nsix\n",
                                    "  at line 3, column 1 (byte 8); expected 8 bytes, got 28\n"
                                    "               2  two↵\n"
                                    "  expected        ⟨end of the text⟩\n"
                                    "  actual       3  three↵\n"
                                    "                  ^\n"
                                    "  actual       4  four↵\n"
                                    "  actual       5  five↵\n"
                                    "                  … and 1 more line\n",
                                    "3:1 …\"wo↵three↵four↵f\"…, expected …\"wo↵\""},
                    difference_case{"an_empty_output",
                                    "Enter: Sum\n",
                                    "",
                                    "  at line 1, column 1 (byte 0); expected 11 bytes, got 0\n"
                                    "  expected     1  Enter:·Sum↵\n"
                                    "  actual          ⟨end of the text⟩\n",
                                    "1:1 ⟨nothing⟩, expected \"Enter:·Sum↵\""}),
    [](const testing::TestParamInfo<difference_case>& info) {
        return std::string(info.param.name);
    });

// Of texts however long, the window keeps a few lines, and of each line what a window of the
// widest shows: a program that prints megabytes costs a report no more than one that prints a
// line.
TEST(Difference, a_window_keeps_only_what_it_can_show)
{
    // Far into a long line, it shows what it shows of a short one.
    const std::string xs_far(100'000, 'x');
    EXPECT_EQ(judge::difference(xs_far + "A" + ys + "\n", xs_far + "B" + ys + "\n", "  ", 92),
              "  at line 1, column 100001 (byte 100000); expected 100052 bytes, got 100052\n"
              "  expected     1  …" +
                  std::string(40, 'x') + "A" + std::string(31, 'y') +
                  "…\n"
                  "  actual       1  …" +
                  std::string(40, 'x') + "B" + std::string(31, 'y') +
                  "…\n"
                  "                                                           ^\n");

    const std::string line(100'000, '\x1b');
    std::string expected;
    std::string actual = line + "\n" + line.substr(0, 50'000) + "x" + line + "\n";
    for (int i = 0; i < 10; ++i) {
        expected += line + "\n";
        actual += std::string(100'000, '\x1c') + "\n";
    }
    const judge::difference_window window = judge::window_of(expected, actual);
    EXPECT_EQ(window.where.line, 2u);
    EXPECT_EQ(window.where.column, 50'001u);
    EXPECT_EQ(window.expected.lines.size(), 3u);
    EXPECT_EQ(window.expected.more_lines, 6u);
    EXPECT_EQ(window.actual.more_lines, 8u);
    EXPECT_LT(judge::size_of(window), 8u * 1024);
    EXPECT_TRUE(judge::well_formed(window));
    // Its last byte stays: the lines of the window end with a newline, as the texts' do.
    for (const std::string& each : window.actual.lines) {
        EXPECT_EQ(each.back(), '\n');
    }
}

TEST(Difference, equal_texts_show_nothing)
{
    EXPECT_EQ(judge::difference("same\n", "same\n", "  ", 92), "");
}

// Two runs, each a text expected and the text a program gave, and whether they differ in the same
// way.
struct change_case {
    const char* name;
    std::string expected_one;
    std::string actual_one;
    std::string expected_other;
    std::string actual_other;
    bool same;
};

class Change : public testing::TestWithParam<change_case> {};

TEST_P(Change, is_the_same_for_the_same_fault_only)
{
    const change_case& c = GetParam();
    const std::string one = judge::change_at_first_difference(c.expected_one, c.actual_one);
    const std::string other = judge::change_at_first_difference(c.expected_other, c.actual_other);
    // Two empty texts would be equal and pass a case that expects the same change, so both must
    // first be shown to hold something.
    EXPECT_FALSE(one.empty());
    EXPECT_FALSE(other.empty());
    EXPECT_EQ(one == other, c.same) << one << "\n" << other;
}

// The first case differs at byte 13 in one run and byte 21 in the other, before 6 and before a
// minus sign, yet is one change: the place and the right sum do not count. The wrong sums 7 and 8
// do, and so does the text just before the missing space, "first:" or "second:". In the last case
// both messages begin with the 12 characters of "sum_of_three", and no more of them is compared.
INSTANTIATE_TEST_SUITE_P(
    cases, Change,
    testing::Values(
        // The sums differ, and so do the lines and columns where the space is missing.
        change_case{"a_space_left_out_before_other_sums",
                    "Enter: Sum is 6\n",
                    "Enter: Sum is6\n",
                    "Enter: \nEnter: Sum is -2147483648\n",
                    "Enter: \nEnter: Sum is-2147483648\n",
                    true},
        change_case{"a_final_newline_left_out_after_other_sums",
                    "Sum is 6\n",
                    "Sum is 6",
                    "Sum is 15\n",
                    "Sum is 15",
                    true},
        change_case{
            "another_space_left_out", "Sum is 6\n", "Sum is6\n", "Sum is 6\n", "Sumis 6\n", false},
        change_case{"the_same_space_left_out_in_another_line",
                    "Enter first: \n",
                    "Enter first:\n",
                    "Enter second: \n",
                    "Enter second:\n",
                    false},
        change_case{
            "another_wrong_sum", "Sum is 6\n", "Sum is 7\n", "Sum is 6\n", "Sum is 8\n", false},
        // Only as much of a message shows as brief_difference shows.
        change_case{"no_message_where_messages_differ_late",
                    "sum_of_three: write error: No space left on device\n",
                    "",
                    "sum_of_three: invalid input 'x': expected an integer\n",
                    "",
                    true}),
    [](const testing::TestParamInfo<change_case>& info) { return std::string(info.param.name); });

TEST(Change, of_equal_texts_is_empty)
{
    EXPECT_EQ(judge::change_at_first_difference("same\n", "same\n"), "");
}

} // namespace

// At any width, every line of a difference fits, and a missing final newline at the difference
// stays in view, however long the line before it.
struct narrow_case {
    const char* name;
    std::string expected;
    std::string actual;
    std::string shown; // what a line of the difference must hold
};

class DifferenceWithin : public testing::TestWithParam<narrow_case> {};

TEST_P(DifferenceWithin, every_line_fits_the_width)
{
    const narrow_case& c = GetParam();
    // The narrowest width leaves 38 columns for the text, after 4 of indent and 16 of label and
    // line number, so long lines must be cut; 120 has room for the longest line here.
    for (const std::size_t width : {58, 78, 100, 120}) {
        const std::string shown = judge::difference(c.expected, c.actual, "    ", width);
        std::istringstream lines(shown);
        std::string line;
        std::getline(lines, line); // where: its reader wraps it
        while (std::getline(lines, line)) {
            // Counted in columns, since the marks · and ↵ take more than one byte each in UTF-8
            // but one column.
            EXPECT_LE(text::columns(line), width) << line;
        }
        EXPECT_NE(shown.find(c.shown), std::string::npos) << "at " << width << ":\n" << shown;
    }
}

// 61 columns. With "Sum is 6", the label and the indent a line has 61 + 8 + 20 = 89, and the mark
// for the missing newline adds 18, making 107: it fits whole at 120 but must be cut at 58, 78 and
// 100.
const std::string sentence = "Enter first number: Enter second number: Enter third number: ";

// In the last case B stands in neither the expected text nor the wording of the report, so finding
// it proves that the actual line is shown from its start, where the difference is.
INSTANTIATE_TEST_SUITE_P(
    cases, DifferenceWithin,
    testing::Values(narrow_case{"a_missing_newline_after_a_long_line",
                                sentence + "Sum is 6\n",
                                sentence + "Sum is 6",
                                "is·6⟨no final newline⟩"},
                    narrow_case{"a_missing_space_at_the_end_of_a_long_line",
                                sentence + "Sum is 6\n",
                                sentence + "Sum is6\n",
                                "Sum·is6↵"},
                    narrow_case{"a_short_line_without_its_newline",
                                "name: Merolan\n",
                                "name: Merolan",
                                "name:·Merolan⟨no final newline⟩"},
                    narrow_case{
                        "an_early_difference_in_a_long_line", "A" + sentence, "B" + sentence, "B"}),
    [](const testing::TestParamInfo<narrow_case>& info) { return std::string(info.param.name); });
