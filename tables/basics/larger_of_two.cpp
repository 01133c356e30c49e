/*
 * Lists the expected dialogues of a program that prints the larger of two integers or says that
 * they are equal. The first table gives the whole input at once, the stepwise one hands over an
 * answer after its prompt, and both are registered together.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The prompts follow each other directly, since the newline typed after an answer is input and not
// output.
const std::string prompts = "\nEnter the first number: Enter the second number: ";

// The verdict on unequal numbers begins with a newline of its own and the one on equal numbers
// does not, so that newline cannot move into prompts.
const std::vector<tables::dialogue> rows = {
    {required, "second_is_larger", "3\n7\n", prompts + "\n7 is the maximum number\n"},
    {required, "first_is_larger", "7\n3\n", prompts + "\n7 is the maximum number\n"},
    {required, "negative_numbers", "-2\n-9\n", prompts + "\n-2 is the maximum number\n"},
    {required,
     "extremes_compare_signed",
     "-2147483648\n2147483647\n",
     prompts + "\n2147483647 is the maximum number\n"},
    {required, "equal_has_no_empty_line", "4\n4\n", prompts + "Entered numbers are equal\n"},
    {choice, "end_of_input_at_the_second_number", "4\n", prompts},
    {choice,
     "malformed_second_number",
     "4\nx4\n",
     prompts,
     1,
     "larger_of_two: invalid input 'x4': expected an integer\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"\nEnter the first number: ", "10\n"}, {"Enter the second number: ", "20\n"}},
     "\n20 is the maximum number\n"},
};

} // namespace

namespace {

// Any two integers, often equal.
constexpr tables::answer number = {.related = tables::relation::repeats, .group = 1};
constexpr tables::read numbers[] = {tables::times(number, 2)};

} // namespace

const tables::drawn_from larger_of_two_domain("larger_of_two", {.reads = numbers});
const tables::registration larger_of_two_table("larger_of_two", [] {
    return tables::rows_of("larger_of_two", rows, step_rows);
});
