/*
 * Lists the expected dialogues of a program that prints two integers, swaps them and prints them
 * again, and registers them with a domain of drawn pairs.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string prompts = "Enter Value of a: Enter Value of b: ";

// Both listings; no newline follows the value of b after swapping.
std::string swapped(const std::string& a, const std::string& b)
{
    // The second listing takes the arguments crosswise: with "3" and "8" it ends in a of 8 and b
    // of 3. The space before a newline is part of the expected text, as is the one that starts the
    // next line.
    return prompts + "Before swapping\n Value of a is " + a + " \n Value of b is " + b +
           " \nAfter swapping\n Value of a is " + b + " \n Value of b is " + a;
}

const std::vector<tables::dialogue> rows = {
    {required, "swaps", "3\n8\n", swapped("3", "8")},
    {required, "equal_values_stay", "5\n5\n", swapped("5", "5")},
    {required, "extremes", "-2147483648\n2147483647\n", swapped("-2147483648", "2147483647")},
    {choice, "end_of_input_at_b", "3\n", prompts},
    {choice,
     "malformed_b",
     "3\nb\n",
     prompts,
     1,
     "pointer_swap: invalid input 'b': expected an integer\n"},
};

// The last text is only what comes after the final answer. It is written out because the result of
// swapped() begins with the prompts, which the steps already account for.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Enter Value of a: ", "1\n"}, {"Enter Value of b: ", "2\n"}},
     "Before swapping\n Value of a is 1 \n Value of b is 2 \n"
     "After swapping\n Value of a is 2 \n Value of b is 1"},
};

} // namespace

namespace {

// Any two integers, often equal.
constexpr tables::answer number = {.related = tables::relation::repeats, .group = 1};
constexpr tables::read numbers[] = {tables::times(number, 2)};

} // namespace

const tables::drawn_from pointer_swap_domain("pointer_swap", {.reads = numbers});
const tables::registration pointer_swap_table("pointer_swap", [] {
    return tables::rows_of("pointer_swap", rows, step_rows);
});
