// The difference renderer: where two texts differ, in a window of fixed width, every white
// space visible.
#include "judge/difference.hpp"

#include <gtest/gtest.h>

namespace {

struct difference_case {
    const char* name;
    std::string expected;
    std::string actual;
    std::string shown; // the full report, indented by two spaces
    std::string brief;
};

class Difference : public testing::TestWithParam<difference_case> {};

TEST_P(Difference, shows_where_and_how)
{
    const difference_case& c = GetParam();
    EXPECT_EQ(judge::difference(c.expected, c.actual, "  "), c.shown);
    EXPECT_EQ(judge::brief_difference(c.expected, c.actual), c.brief);
}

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

TEST(Difference, equal_texts_show_nothing)
{
    EXPECT_EQ(judge::difference("same\n", "same\n", "  "), "");
}

} // namespace
