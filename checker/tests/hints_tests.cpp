// The hints for the common faults: each given where the difference shows its fault, and on no
// other difference.
#include "checking/hints.hpp"

#include <gtest/gtest.h>

namespace {

using hint_of_texts = std::optional<std::string> (*)(const judge::compared_texts&);

struct text_case {
    const char* name;
    hint_of_texts hint;
    std::string expected;
    std::string actual;
    std::string shown; // the hint, or empty for none
};

class TextHint : public testing::TestWithParam<text_case> {};

TEST_P(TextHint, is_given_exactly_where_it_applies)
{
    const text_case& c = GetParam();
    const std::optional<std::string> hint = c.hint({"standard output", c.expected, c.actual});
    EXPECT_EQ(hint.value_or(""), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    cases, TextHint,
    testing::Values(
        text_case{"a_space_missing",
                  check::space_hint,
                  "a\nSum is 6\n",
                  "a\nSum is6\n",
                  "standard output lacks a space after \"Sum is\" on line 2"},
        text_case{"a_space_too_many",
                  check::space_hint,
                  "Sum: 6\n",
                  "Sum:  6\n",
                  "standard output has a space too many after \"Sum: \" on line 1"},
        text_case{"a_space_missing_at_the_start",
                  check::space_hint,
                  " x\n",
                  "x\n",
                  "standard output lacks a space at the start of line 1"},
        text_case{"spaces_moved",
                  check::space_hint,
                  "a b c\n",
                  "ab  c\n",
                  "line 1 of standard output differs from the expected line only in its spaces"},
        text_case{"a_space_for_another_character", check::space_hint, "a b\n", "a_b\n", ""},
        text_case{"a_space_missing_and_more", check::space_hint, "Sum is 6\n", "Sum is7\n", ""},
        text_case{"no_final_newline",
                  check::final_newline_hint,
                  "x\ny\n",
                  "x\ny",
                  "standard output lacks the newline at its end: end the last line with \\n"},
        text_case{"a_newline_too_many",
                  check::final_newline_hint,
                  "x\n",
                  "x\n\n",
                  "standard output ends with a newline too many"},
        text_case{"a_newline_missing_inside", check::final_newline_hint, "x\ny\n", "xy\n", ""},
        text_case{"carriage_returns",
                  check::line_ending_hint,
                  "a\nb\n",
                  "a\r\nb\r\n",
                  "standard output ends its lines with \\r\\n (a carriage return before each "
                  "newline) where \\n alone is expected"},
        text_case{
            "a_carriage_return_and_more", check::line_ending_hint, "a\nb\n", "a\r\nc\r\n", ""},
        text_case{"letters_in_another_case",
                  check::letter_case_hint,
                  "The Sum is 6\n",
                  "The sum is 6\n",
                  "standard output differs only in the case of letters, first on line 1: "
                  "\"sum\" where \"Sum\" is expected"},
        text_case{"another_word", check::letter_case_hint, "Sum\n", "Add\n", ""},
        text_case{"a_fraction_lost",
                  check::number_format_hint,
                  "Average: 41.666668\n",
                  "Average: 41.000000\n",
                  "41.000000 where 41.666668 is expected: the fraction is lost, as when two whole "
                  "numbers are divided (int / int) before the result becomes a float"},
        text_case{"a_negative_fraction_lost",
                  check::number_format_hint,
                  "x = -2.500000\n",
                  "x = -2.000000\n",
                  "-2.000000 where -2.500000 is expected: the fraction is lost, as when two "
                  "whole numbers are divided (int / int) before the result becomes a float"},
        text_case{"fewer_digits",
                  check::number_format_hint,
                  "41.666668 kg\n",
                  "41.67 kg\n",
                  "41.67 where 41.666668 is expected: the same number with 2 digits after the "
                  "point instead of 6 digits"},
        text_case{"a_whole_number_as_a_float",
                  check::number_format_hint,
                  "Sum is 42\n",
                  "Sum is 42.000000\n",
                  "42.000000 where 42 is expected: the same number with 6 digits after the "
                  "point instead of no digits"},
        text_case{"another_number", check::number_format_hint, "Sum is 6.5\n", "Sum is 7.25\n", ""},
        text_case{
            "another_whole_number", check::number_format_hint, "41.666668\n", "40.000000\n", ""},
        text_case{"the_rest_of_the_line_differs",
                  check::number_format_hint,
                  "41.67 kg\n",
                  "41.7 g\n",
                  ""}),
    [](const testing::TestParamInfo<text_case>& info) { return std::string(info.param.name); });

tables::row row_of(const tables::dialogue& written)
{
    return tables::as_row("sum_of_three", written);
}

judge::outcome with_texts(std::vector<judge::compared_texts> compared)
{
    judge::outcome result;
    for (judge::compared_texts& texts : compared) {
        result.failures.push_back({"", "", true, "", std::move(texts)});
    }
    return result;
}

TEST(Hints, standard_error_where_standard_output_is_expected)
{
    const judge::outcome swapped =
        with_texts({{"standard output", "Sum is 6\n", ""}, {"standard error", "", "Sum is 6\n"}});
    EXPECT_TRUE(check::standard_error_hint(swapped));
    const judge::outcome both = with_texts(
        {{"standard output", "Sum is 6\n", "Sum"}, {"standard error", "", "Sum is 6\n"}});
    EXPECT_FALSE(check::standard_error_hint(both));
    const judge::outcome other =
        with_texts({{"standard output", "Sum is 6\n", ""}, {"standard error", "", "error\n"}});
    EXPECT_FALSE(check::standard_error_hint(other));
}

TEST(Hints, an_exit_status_other_than_0)
{
    const tables::row ends_well = row_of({required, "small", "1\n", "x\n"});
    const tables::row ends_badly = row_of({required, "bad", "1\n", "x\n", 1});
    judge::outcome result;
    result.status_differs = true;
    result.status = 53;
    EXPECT_EQ(check::exit_status_hint(ends_well, result).value_or(""),
              "exit status 53 where 0 is expected: main must be int main and return 0 (void main "
              "ends with whatever number was left behind)");
    EXPECT_FALSE(check::exit_status_hint(ends_badly, result));
    result.sanitizer_report = "ERROR: AddressSanitizer";
    EXPECT_FALSE(check::exit_status_hint(ends_well, result));
}

TEST(Hints, a_prompt_awaited)
{
    const tables::row row = tables::as_row(
        "sum_of_three",
        tables::stepwise{required, "steps", {{"Enter a: ", "1\n"}, {"Enter b: ", "2\n"}}, "3\n"});
    judge::outcome result;
    EXPECT_FALSE(check::prompt_hint(row, result));
    result.stalled_step = 1;
    const std::string hint = check::prompt_hint(row, result).value_or("");
    EXPECT_TRUE(hint.starts_with("the program waited for input before it printed \"Enter b: \""))
        << hint;
}

// Stopped with nothing on standard output, a program may have printed its prompt into the buffer
// that its end would have written out; ended by itself, or with some output, it did not.
TEST(Hints, output_lost_when_the_program_is_stopped)
{
    struct stop_case {
        runner::ending ending;
        int signal;
        std::string printed;
        bool hinted;
    };
    for (const auto& [ending, signal, printed, hinted] :
         {stop_case{runner::ending::wall_time, 0, "", true},
          stop_case{runner::ending::cpu_time, 0, "", true},
          stop_case{runner::ending::memory, 0, "", true},
          stop_case{runner::ending::signalled, 11, "", true},
          stop_case{runner::ending::cpu_time, 0, "Enter", false},
          stop_case{runner::ending::exited, 0, "", false},
          stop_case{runner::ending::output, 0, "", false}}) {
        judge::outcome result = with_texts({{"standard output", "Enter first number: ", printed}});
        result.ending = ending;
        result.signal = signal;
        const std::string hint = check::lost_output_hint(result).value_or("");
        EXPECT_EQ(hint.starts_with("nothing reached standard output before the program was "
                                   "stopped: what it had not yet written out is lost"),
                  hinted)
            << static_cast<int>(ending) << ": " << hint;
    }
}

TEST(Hints, another_programs_output)
{
    const std::vector<tables::table> course = {
        {"sum_of_three", {row_of({required, "small", "1\n2\n", "Sum is 3\n"})}},
        {"product_of_two",
         {tables::as_row("product_of_two", {required, "small", "1\n2\n", "Product is 2\n"}),
          tables::as_row("product_of_two", {required, "other", "2\n2\n", "Sum is 3\n"})}}};
    const tables::row& row = course[0].rows[0];
    EXPECT_EQ(check::other_program_hint(row, "Product is 2\n", course).value_or(""),
              "standard output is what product_of_two prints for this input: does the file hold "
              "product_of_two?");
    // The same output, but for another input; or the program's own.
    EXPECT_FALSE(check::other_program_hint(row, "Sum is 3\n", course));
    EXPECT_FALSE(check::other_program_hint(row, "", course));
}

} // namespace
