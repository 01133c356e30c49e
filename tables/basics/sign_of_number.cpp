/*
 * Lists the expected dialogues of a program that tells the sign of an integer. The number quoted
 * in the verdict is the value read, not the text typed, so "+7" comes back as '7'.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// On its own this is the full output when the input ends or is out of range: the prompt is printed
// before the read, and no verdict follows. 2147483648 is just one past the largest integer.
const std::string prompt = "Enter a number: ";

// No newline ends the verdict.
const std::vector<tables::dialogue> rows = {
    {required, "positive", "12\n", prompt + "The entered number '12' is positive!"},
    {required, "one", "1\n", prompt + "The entered number '1' is positive!"},
    {required, "negative", "-1\n", prompt + "The entered number '-1' is negative!"},
    {required, "zero", "0\n", prompt + "The entered number '0' is zero!"},
    {required,
     "the_most_negative_integer",
     "-2147483648\n",
     prompt + "The entered number '-2147483648' is negative!"},
    {required, "a_plus_sign", "+7\n", prompt + "The entered number '7' is positive!"},
    {choice, "end_of_input", "", prompt},
    {choice,
     "beyond_the_integer_range",
     "2147483648\n",
     prompt,
     1,
     "sign_of_number: invalid input '2147483648': expected an integer from -2147483648 to "
     "2147483647\n"},
};

} // namespace

namespace {

// Any integer.
constexpr tables::read number[] = {{.value = tables::any_integer}};

} // namespace

const tables::drawn_from sign_of_number_domain("sign_of_number", {.reads = number});
const tables::registration sign_of_number_table("sign_of_number", [] {
    return tables::rows_of("sign_of_number", rows);
});
