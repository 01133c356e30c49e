/*
 * Holds the expected dialogues for a program that reads five integers and prints them back on one
 * line in the order typed. Full runs expect five prompts and then the list, while runs cut short
 * expect only the prompts reached, with no list. The tables come before the registration whose
 * function reads them, so they are constructed first.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "array_read_print: invalid input '" + answer + "': expected " + expected + "\n";
}

std::string prompts(int last)
{
    return tables::numbered("Input element ", 1, last, ": ");
}

// Values are expected as numbers, not as typed: +8 comes back as 8 and -0 as 0. In "5 6" the 6
// counts although no newline follows it, so the third prompt is expected before the input ends.
const std::vector<tables::dialogue> rows = {
    {required,
     "prints_the_answers_in_order",
     "-1\n0\n1\n2\n3\n",
     prompts(5) + "-1, 0, 1, 2, 3, \n"},
    {required,
     "extremes_on_one_line_and_answers_beyond_the_fifth_unread",
     "2147483647 -2147483648 +8 -0 9 10 x\n",
     prompts(5) + "2147483647, -2147483648, 8, 0, 9, \n"},

    {choice, "end_of_input_at_once", "", prompts(1)},
    {choice, "end_of_input_after_two_answers", "5 6", prompts(3)},
    {choice, "a_lone_sign_ends_with_status_1", "4\n-\n", prompts(2), 1, invalid("-")},
    {choice,
     "an_answer_beyond_32_bits_ends_with_status_1",
     "-2147483649\n",
     prompts(1),
     1,
     invalid("-2147483649", "an integer from -2147483648 to 2147483647")},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Input element 1: ", "1\n"},
      {"Input element 2: ", "2\n"},
      {"Input element 3: ", "3\n"},
      {"Input element 4: ", "4\n"},
      {"Input element 5: ", "5\n"}},
     "1, 2, 3, 4, 5, \n"},
};

} // namespace

namespace {

// Any five integers.
constexpr tables::read five_integers[] = {tables::times(tables::any_integer, 5)};

} // namespace

const tables::drawn_from array_read_print_domain("array_read_print", {.reads = five_integers});
const tables::registration array_read_print_table("array_read_print", [] {
    return tables::rows_of("array_read_print", rows, step_rows);
});
