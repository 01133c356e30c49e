/*
 * Lists the expected dialogues of a program that classifies the roots of a quadratic equation by
 * the sign of its discriminant, and registers them with a domain of drawn coefficients.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// Objects in one file are initialized in the order of their definitions, so prompts must stay
// above the three verdicts, and these above rows.
const std::string prompts = "Enter value of a: Enter value of b: Enter value of c: ";
const std::string distinct = prompts + "Roots are distinct\n";
const std::string equal = prompts + "Roots are equal\n";
const std::string imaginary = prompts + "Roots are imaginary\n";

// The sign of b · b - 4 · a · c decides: 1, 5, 6 gives 1, 1, 2, 1 gives 0 and 1, 1, 1 gives -3. A
// zero a has no verdict of its own: 0, 3, 7 gives 9 and counts as distinct.
const std::vector<tables::dialogue> rows = {
    {required, "distinct", "1\n5\n6\n", distinct},
    {required, "equal", "1\n2\n1\n", equal},
    {required, "imaginary", "1\n1\n1\n", imaginary},
    {required, "negative_a_and_c", "-1\n1\n-1\n", imaginary},
    {required, "a_of_0_and_b_of_0", "0\n0\n5\n", equal},
    {required, "a_of_0", "0\n3\n7\n", distinct},
    // The discriminant is 32-bit and wraps around: 65536 · 65536 is 0, and
    // 46341 · 46341 - 4 is -2147479019.
    {required, "b_squared_wraps_to_0", "1\n65536\n0\n", equal},
    {required, "b_squared_wraps_below_0", "1\n46341\n1\n", imaginary},
    {choice, "end_of_input_at_c", "1 2", prompts},
    {choice,
     "malformed_a",
     "one\n",
     "Enter value of a: ",
     1,
     "quadratic_root_kind: invalid input 'one': expected an integer\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Enter value of a: ", "2\n"}, {"Enter value of b: ", "4\n"}, {"Enter value of c: ", "2\n"}},
     "Roots are equal\n"},
};

} // namespace

namespace {

// Any three integers, mostly -10 to 10, c often the one that makes the discriminant 0; it wraps
// around.
constexpr tables::answer coefficient = {.usually_lowest = -10, .usually_highest = 10, .group = 1};
// The relation sits on c because a and b must be known before c can be solved for: 1 and 4 need a
// c of 4.
constexpr tables::answer last_coefficient = {.usually_lowest = -10,
                                             .usually_highest = 10,
                                             .related = tables::relation::zero_discriminant,
                                             .group = 1};
constexpr tables::read coefficients[] = {
    {.value = coefficient}, {.value = coefficient}, {.value = last_coefficient}};

} // namespace

const tables::drawn_from quadratic_root_kind_domain("quadratic_root_kind", {.reads = coefficients});
const tables::registration quadratic_root_kind_table("quadratic_root_kind", [] {
    return tables::rows_of("quadratic_root_kind", rows, step_rows);
});
