/*
 * Gives the dialogues for a program that prints 1 up to n, each number followed by a comma, and
 * the bounds to draw for it. The rows here cover valid bounds; with_bound_errors appends the
 * missing, malformed and too large ones when the table is built.
 */
#include "loops/reading_a_bound.hpp"
#include "tables/domains.hpp"

namespace {

using loops::prompt;

const std::vector<tables::dialogue> rows = {
    {required, "three", "3\n", prompt + "1,2,3,\n"},
    {required, "one", "1\n", prompt + "1,\n"},
    {required, "twelve_on_one_line", "12\n", prompt + "1,2,3,4,5,6,7,8,9,10,11,12,\n"},
    {required, "zero_prints_only_the_newline", "0\n", prompt + "\n"},
    {required, "a_negative_bound_prints_only_the_newline", "-4\n", prompt + "\n"},
    {required, "the_most_negative_bound_prints_only_the_newline", "-2147483648\n", prompt + "\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required, "the_prompt_is_visible_before_n", {{prompt, "3\n"}}, "1,2,3,\n"},
};

} // namespace

namespace {

// Any bound up to 3000, mostly -2 to 30.
constexpr tables::read bound[] = {
    {.value = {.highest = 3000, .usually_lowest = -2, .usually_highest = 30}}};

} // namespace

const tables::drawn_from count_up_n_domain("count_up_n", {.reads = bound});
// with_bound_errors needs the name too, as the error messages it expects begin with it.
const tables::registration count_up_n_table("count_up_n", [] {
    return tables::rows_of("count_up_n", loops::with_bound_errors("count_up_n", rows), step_rows);
});
