/*
 * Holds the expected dialogues of a calculator that reads a position from 0 to 3, then two
 * integers, prints one result and ends. Rows join the menu, both number prompts and the result,
 * while one stepwise row checks that each prompt comes before its answer. The entries below
 * describe the inputs that may be drawn, limited to positions that have an operation. Positions
 * outside the table are covered by rows alone.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string menu = "0 for Addition\n 1 for Subtraction\n 2 for Multiplication\n 3 for "
                         "Division\n";
// Both prompts are printed even for a position without an operation, so the position is judged
// only after the two numbers have been read.
const std::string numbers = "Enter first number:\nEnter second number:\n";
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "function_table_calculator: invalid input '" + answer + "': expected " + expected + "\n";
}

// Sums and products keep their low 32 bits: 65536 x 65537 is 4295032832, and less 4294967296 that
// leaves 65536. Malformed input ends this program with status 1, as there is no menu to go back
// to.
const std::vector<tables::dialogue> rows = {
    {required, "addition", "0\n7\n3\n", menu + numbers + "10\n"},
    {required, "subtraction", "1\n7\n3\n", menu + numbers + "4\n"},
    {required, "subtraction_is_first_minus_second", "1\n3\n7\n", menu + numbers + "-4\n"},
    {required, "multiplication", "2\n7\n3\n", menu + numbers + "21\n"},
    {required, "division", "3\n7\n3\n", menu + numbers + "2\n"},
    {required, "division_truncates_toward_zero", "3 -7 2", menu + numbers + "-3\n"},
    {required, "division_by_a_negative_divisor", "3\n7\n-2\n", menu + numbers + "-3\n"},
    {required,
     "a_sum_beyond_the_integer_range_wraps_around",
     "0\n2147483647\n1\n",
     menu + numbers + "-2147483648\n"},
    {required,
     "a_product_beyond_the_integer_range_wraps_around",
     "2\n65536\n65537\n",
     menu + numbers + "65536\n"},

    // A division without a result must not make the program fail.
    tables::with_ending_required({choice,
                                  "division_by_zero",
                                  "3\n7\n0\n",
                                  menu + numbers + "Division by 0 is not possible\n"}),
    tables::with_ending_required(
        {choice,
         "division_of_the_most_negative_integer_by_minus_1",
         "3\n-2147483648\n-1\n",
         menu + numbers + "Quotient of -2147483648 by -1 is beyond the integer range\n"}),
    {required,
     "a_zero_second_number_is_fine_for_the_other_operations",
     "2\n-2147483648\n0\n",
     menu + numbers + "0\n"},
    // No function stands at these positions: nothing outside the table may be read or called.
    tables::with_ending_required({choice,
                                  "a_position_past_the_table",
                                  "4\n7\n3\n",
                                  menu + numbers + "No operation for 4\n"}),
    tables::with_ending_required({choice,
                                  "a_position_before_the_table",
                                  "-1\n7\n3\n",
                                  menu + numbers + "No operation for -1\n"}),
    tables::with_ending_required({choice,
                                  "a_position_far_from_the_table",
                                  "-2147483648\n7\n0\n",
                                  menu + numbers + "No operation for -2147483648\n"}),

    {choice, "end_of_input_at_the_choice", "", menu},
    {choice, "end_of_input_at_the_second_number", "0\n5\n", menu + numbers},
    {choice, "a_malformed_choice", "add\n7\n3\n", menu, 1, invalid("add")},
    {choice, "a_malformed_number", "0\n7\nthree\n", menu + numbers, 1, invalid("three")},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{menu, "2\n"}, {"Enter first number:\n", "6\n"}, {"Enter second number:\n", "7\n"}},
     "42\n"},
};

} // namespace

namespace {

// A position in the table, 0 to 3, then any two integers, but a divisor of 0 and the most
// negative integer divided by -1.
constexpr tables::read two_numbers[] = {{.value = tables::any_integer},
                                        {.value = tables::any_integer}};
// Used for position 3 alone. The other operations have a result for any two integers, since theirs
// wrap around, so they need no limit on the second number.
constexpr tables::read dividing[] = {{.value = tables::any_integer},
                                     {.value = tables::any_divisor}};
// The first value is the position typed, counted from 0. Giving position 3 the unrestricted pair
// would let divisions without a result be drawn.
constexpr tables::entry entries[] = {
    {0, two_numbers}, {1, two_numbers}, {2, two_numbers}, {3, dividing}};

} // namespace

// No exit choice and no limit on entries are given, because the program carries out one operation
// and ends by itself.
const tables::drawn_from function_table_calculator_domain("function_table_calculator",
                                                          {.entries = entries});
// This name is the same as the domain's and as the one that opens the program's error messages;
// renaming the program means changing all three.
const tables::registration function_table_calculator_table("function_table_calculator", [] {
    return tables::rows_of("function_table_calculator", rows, step_rows);
});
