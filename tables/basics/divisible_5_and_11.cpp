/*
 * Lists the expected dialogues of a program that tells whether a number is divisible by both 5 and
 * 11, and registers them with a domain of drawn integers.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The row for one number typed.
tables::dialogue number(const std::string& name, const std::string& typed, bool divisible)
{
    // The typed text goes into the expected output unchanged, so it has to be spelled the way the
    // program prints it.
    return {required,
            name,
            typed + "\n",
            "Enter a number: " + typed + (divisible ? " is" : " is not") +
                " divisible by 5 and 11\n"};
}

// 5 and 11 share no factor, so both divide a number exactly when 55 does. 2147483635 is 55 ·
// 39045157, and the next multiple is already past 2147483647.
const std::vector<tables::dialogue> rows = {
    number("fifty_five", "55", true),
    number("a_multiple_of_55", "110", true),
    number("zero", "0", true),
    number("negative_multiple", "-55", true),
    number("largest_multiple", "2147483635", true),
    number("only_by_5", "5", false),
    number("only_by_11", "11", false),
    number("fifty", "50", false),
    number("the_most_negative_integer", "-2147483648", false),
    {choice, "end_of_input", "", "Enter a number: "},
    {choice,
     "malformed",
     "fifty\n",
     "Enter a number: ",
     1,
     "divisible_5_and_11: invalid input 'fifty': expected an integer\n"},
};

} // namespace

namespace {

// Any integer, often a multiple of 55.
constexpr tables::read drawn_number[] = {
    {.value = {.related = tables::relation::multiple, .target = 55}}};

} // namespace

const tables::drawn_from divisible_5_and_11_domain("divisible_5_and_11", {.reads = drawn_number});
const tables::registration divisible_5_and_11_table("divisible_5_and_11", [] {
    return tables::rows_of("divisible_5_and_11", rows);
});
