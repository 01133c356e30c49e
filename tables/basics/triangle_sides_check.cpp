/*
 * Gives the dialogues that triangle_sides_check must reproduce and the random inputs it can be
 * tried with. The whole-input rows fix its complete output, and the stepwise row pairs each prompt
 * with the answer typed after it. Two constants hand the domain and the rows over under the same
 * program name.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The typed answers are not part of the output, so the prompts run on without a newline between
// them.
const std::string prompts = "Enter side 1: Enter side 2: Enter side 3: ";
const std::string valid = prompts + "Triangle is valid!\n";
const std::string invalid = prompts + "Triangle is invalid!\n";

const std::vector<tables::dialogue> rows = {
    {required, "valid", "3\n4\n5\n", valid},
    {required, "equal_sides_are_valid", "2\n2\n2\n", valid},
    {required, "degenerate", "1\n2\n3\n", invalid},
    {required, "degenerate_longest_side_first", "3\n1\n2\n", invalid},
    {required, "degenerate_longest_side_second", "1\n3\n2\n", invalid},
    {required, "zero_sides", "0\n0\n0\n", invalid},
    {required, "a_negative_side", "-3\n4\n5\n", invalid},
    // The sums are 32-bit and wrap around: 2147483647 + 2147483647 is -2.
    {required, "sums_wrap_around", "2147483647\n2147483647\n2147483647\n", invalid},
    {choice, "end_of_input_at_side_2", "3\n", "Enter side 1: Enter side 2: "},
    {choice,
     "malformed_side_3",
     "3\n4\n+\n",
     prompts,
     1,
     "triangle_sides_check: invalid input '+': expected an integer\n"},
};

// Sides 1, 1 and 2 are degenerate, since 1 + 1 is not more than 2.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Enter side 1: ", "1\n"}, {"Enter side 2: ", "1\n"}, {"Enter side 3: ", "2\n"}},
     "Triangle is invalid!\n"},
};

} // namespace

namespace {

// Any three integers, mostly 1 to 20, often equal; their sums wrap around.
constexpr tables::answer side = {
    .usually_lowest = 1, .usually_highest = 20, .related = tables::relation::repeats, .group = 1};
// The domain keeps only a span of this array, so the array needs static storage.
constexpr tables::read sides[] = {tables::times(side, 3)};

} // namespace

const tables::drawn_from triangle_sides_check_domain("triangle_sides_check", {.reads = sides});
const tables::registration triangle_sides_check_table("triangle_sides_check", [] {
    return tables::rows_of("triangle_sides_check", rows, step_rows);
});
