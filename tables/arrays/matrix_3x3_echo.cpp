/*
 * Holds the expected dialogues for a program that prompts for three rows of three integers and
 * prints them back as a matrix. Prompts come once per row, not per value, so a run that fails is
 * expected to show the prompts up to the row it was reading. The same prompt strings serve the
 * whole dialogues and the stepwise one.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string heading = "Enter values for the 3*3 matrix\n\n";

std::string row_prompt(int row)
{
    return "Input row " + std::to_string(row) + " with each value separated with space\n";
}

const std::string all_prompts = heading + row_prompt(1) + row_prompt(2) + row_prompt(3);
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "matrix_3x3_echo: invalid input '" + answer + "': expected " + expected + "\n";
}

// Rows are filled by count, whatever the line breaks: -1 20 and -300 from two typed lines make up
// the first row. The x is the fifth value and so falls in row 2, which is why two row prompts come
// before the message.
const std::vector<tables::dialogue> rows = {
    {required,
     "nine_values_on_one_line",
     "1 2 3 4 5 6 7 8 9\n",
     all_prompts + "Entered Matrix is\n1 2 3 \n4 5 6 \n7 8 9 \n"},
    {required,
     "negative_values_unaligned_over_several_lines",
     "-1 20\n-300\n4000 -5\n\n6 7\n8 -2147483648\n",
     all_prompts + "Entered Matrix is\n-1 20 -300 \n4000 -5 6 \n7 8 -2147483648 \n"},
    {choice, "end_of_input_in_row_3", "1 2 3\n4 5 6\n7 8\n", all_prompts},
    {choice, "end_of_input_at_once", "", heading + row_prompt(1)},
    {choice,
     "malformed_value",
     "1 2 3\n4 x 6\n",
     heading + row_prompt(1) + row_prompt(2),
     1,
     invalid("x")},
};

// The heading is printed before any answer is read, so it belongs to the first step.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_row_prompt_is_visible_before_its_values",
     {{heading + row_prompt(1), "9 8 7\n"}, {row_prompt(2), "6 5 4\n"}, {row_prompt(3), "3 2 1\n"}},
     "Entered Matrix is\n9 8 7 \n6 5 4 \n3 2 1 \n"},
};

} // namespace

namespace {

// Any nine integers, on one line or on several.
constexpr tables::read values[] = {tables::times(tables::any_integer, 9)};

} // namespace

const tables::drawn_from matrix_3x3_echo_domain("matrix_3x3_echo", {.reads = values});
const tables::registration matrix_3x3_echo_table("matrix_3x3_echo", [] {
    return tables::rows_of("matrix_3x3_echo", rows, step_rows);
});
