/*
 * Lists the expected dialogues of a program that tells whether the digits of an integer read the
 * same backwards. Negative numbers are expected not to, even with one digit.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The row for one number typed.
tables::dialogue number(const std::string& name, const std::string& typed, bool palindrome)
{
    // The first literal is made a std::string because the conditional yields a plain character
    // pointer, which cannot be added to another literal.
    return {required,
            name,
            typed + "\n",
            std::string("Enter a number: ") +
                (palindrome ? "Number is a Palindrome!\n" : "Number is not a Palindrome!\n")};
}

// 2147447412 is the largest mirrored value in 32 bits, as the next one, 2147557412, exceeds
// 2147483647. Reversed as numbers, 10 becomes 1 and 120 becomes 21, so neither equals its
// reversal.
const std::vector<tables::dialogue> rows = {
    number("odd_length", "121", true),
    number("even_length", "1001", true),
    number("one_digit", "7", true),
    number("zero", "0", true),
    number("largest_that_fits", "2147447412", true),
    number("not", "123", false),
    number("trailing_zero_is_lost", "10", false),
    number("trailing_zero_inside", "120", false),
    number("negative", "-121", false),
    number("negative_one_digit", "-7", false),
    // Its reversal 7463847412 passes the largest integer and wraps around.
    number("reversal_wraps_around", "2147483647", false),
    {choice, "end_of_input", "", "Enter a number: "},
    {choice,
     "malformed",
     "-\n",
     "Enter a number: ",
     1,
     "number_palindrome: invalid input '-': expected an integer\n"},
};

} // namespace

namespace {

// Any integer, often one whose digits read the same backwards.
constexpr tables::read drawn_number[] = {{.value = {.related = tables::relation::mirrored}}};

} // namespace

const tables::drawn_from number_palindrome_domain("number_palindrome", {.reads = drawn_number});
const tables::registration number_palindrome_table("number_palindrome", [] {
    return tables::rows_of("number_palindrome", rows);
});
