/*
 * Describes the expected behaviour of a console program that reads two integers and prints their
 * sum, difference, product and quotient. Fixed dialogues pair an input with the expected output,
 * and a stepwise one splits the exchange at each prompt. A separate domain describes which number
 * pairs may be drawn as input. Dialogues and domain are tied to the program by the same name
 * string.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// Both prompts share one line because the typed newline belongs to the input, not to the output. A
// dialogue that stops at the first prompt has to spell that prompt out instead.
const std::string prompts = "Enter first number: Enter second number: ";
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "pointer_calculator: invalid input '" + answer + "': expected " + expected + "\n";
}

// Each row gives kind, name, input and output, then optionally exit status and error text, as for
// the malformed number. Quotients truncate toward zero, so -7 by 2 is -3, not -4. Wrapped results
// are reduced modulo 2^32: 2147483647 times 2 is 4294967294, which becomes -2.
const std::vector<tables::dialogue> rows = {
    {required,
     "four_results",
     "7\n3\n",
     prompts + "7 added to 3 is 10\n"
               "3 deducted from 7 is 4\n"
               "7 times 3 is 21\n"
               "Quotient when 7 is divided by 3 is 2\n"},
    {required,
     "a_negative_first_number",
     "-7 2",
     prompts + "-7 added to 2 is -5\n"
               "2 deducted from -7 is -9\n"
               "-7 times 2 is -14\n"
               "Quotient when -7 is divided by 2 is -3\n"},
    {required,
     "a_negative_second_number",
     "7\n-2\n",
     prompts + "7 added to -2 is 5\n"
               "-2 deducted from 7 is 9\n"
               "7 times -2 is -14\n"
               "Quotient when 7 is divided by -2 is -3\n"},
    {required,
     "results_beyond_the_integer_range_wrap_around",
     "2147483647\n2\n",
     prompts + "2147483647 added to 2 is -2147483647\n"
               "2 deducted from 2147483647 is 2147483645\n"
               "2147483647 times 2 is -2\n"
               "Quotient when 2147483647 is divided by 2 is 1073741823\n"},

    // A division without a result must not make the program fail: how it ends is required, what
    // it prints in place of the quotient line our choice.
    tables::with_ending_required({choice,
                                  "division_by_zero",
                                  "5\n0\n",
                                  prompts + "5 added to 0 is 5\n"
                                            "0 deducted from 5 is 5\n"
                                            "5 times 0 is 0\n"
                                            "Division by 0 is not possible\n"}),
    tables::with_ending_required(
        {choice,
         "division_of_the_most_negative_integer_by_minus_1",
         "-2147483648\n-1\n",
         prompts + "-2147483648 added to -1 is 2147483647\n"
                   "-1 deducted from -2147483648 is -2147483647\n"
                   "-2147483648 times -1 is -2147483648\n"
                   "Quotient of -2147483648 by -1 is beyond the integer range\n"}),

    {choice, "end_of_input_at_the_first_number", "", "Enter first number: "},
    {choice, "end_of_input_at_the_second_number", "5", prompts},
    {choice, "a_malformed_number", "5\nfive\n", prompts, 1, invalid("five")},
};

// The prompts are listed singly here, each with the answer that follows it; the last string is
// what remains to be printed after the final answer.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Enter first number: ", "9\n"}, {"Enter second number: ", "4\n"}},
     "9 added to 4 is 13\n"
     "4 deducted from 9 is 5\n"
     "9 times 4 is 36\n"
     "Quotient when 9 is divided by 4 is 2\n"},
};

} // namespace

namespace {

// Any two integers, but a divisor of 0 and the most negative integer divided by -1.
constexpr tables::read two_numbers[] = {{.value = tables::any_integer},
                                        {.value = tables::any_divisor}};

} // namespace

const tables::drawn_from pointer_calculator_domain("pointer_calculator", {.reads = two_numbers});
// Keep this below the tables: objects in one source file are initialised in order of definition,
// so both vectors are filled before the lambda can be called.
const tables::registration pointer_calculator_table("pointer_calculator", [] {
    return tables::rows_of("pointer_calculator", rows, step_rows);
});
