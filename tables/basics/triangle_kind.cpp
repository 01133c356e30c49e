/*
 * Lists the expected dialogues of a program that first checks whether three sides make a triangle
 * and then names its kind by how many sides are equal. Fixed rows, stepwise rows and a domain of
 * drawn sides are registered under the same name.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string prompts = "Enter side 1: Enter side 2: Enter side 3: ";
const std::string not_a_triangle = prompts + "Input sides doesn't make a triangle!\n";
const std::string equilateral = prompts + "Triangle is equilateral!\n";
const std::string isosceles = prompts + "Triangle is isosceles!\n";
const std::string scalene = prompts + "Triangle is scalene!\n";

// Any two sides must together be longer than the third, and equality is not enough: 1 + 2 against
// 3 is rejected. The longest side takes each position in turn because a single comparison catches
// each case: for 3, 1, 2 only 1 + 2 > 3 fails. That check comes first, so 2, 2, 4 is not
// isosceles.
const std::vector<tables::dialogue> rows = {
    {required, "equilateral", "3\n3\n3\n", equilateral},
    {required, "isosceles_first_two_equal", "3\n3\n5\n", isosceles},
    {required, "isosceles_last_two_equal", "5\n3\n3\n", isosceles},
    {required, "isosceles_outer_two_equal", "3\n5\n3\n", isosceles},
    {required, "scalene", "3\n4\n5\n", scalene},
    {required, "degenerate", "1\n2\n3\n", not_a_triangle},
    {required, "degenerate_longest_side_first", "3\n1\n2\n", not_a_triangle},
    {required, "degenerate_longest_side_second", "1\n3\n2\n", not_a_triangle},
    {required, "zero_sides", "0\n0\n0\n", not_a_triangle},
    {required, "rejected_before_the_equal_sides_are_looked_at", "2\n2\n4\n", not_a_triangle},
    {required, "a_negative_side", "-3\n4\n5\n", not_a_triangle},
    // The sums are 32-bit and wrap around: 2147483647 + 2147483647 is -2.
    {required, "sums_wrap_around", "2147483647\n2147483647\n2147483647\n", not_a_triangle},
    {required, "answers_on_one_line", "7 7 7\n", equilateral},
    {choice, "end_of_input_at_side_3", "3\n3\n", "Enter side 1: Enter side 2: Enter side 3: "},
    {choice,
     "malformed_side_2",
     "3\nfour\n5\n",
     "Enter side 1: Enter side 2: ",
     1,
     "triangle_kind: invalid input 'four': expected an integer\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Enter side 1: ", "2\n"}, {"Enter side 2: ", "3\n"}, {"Enter side 3: ", "4\n"}},
     "Triangle is scalene!\n"},
};

} // namespace

namespace {

// Any three integers, mostly 1 to 20, often equal; their sums wrap around.
constexpr tables::answer side = {
    .usually_lowest = 1, .usually_highest = 20, .related = tables::relation::repeats, .group = 1};
// Sides that repeat matter here: three unrelated draws from 1 to 20 would rarely be all equal, and
// the equilateral verdict would hardly come up.
constexpr tables::read sides[] = {tables::times(side, 3)};

} // namespace

const tables::drawn_from triangle_kind_domain("triangle_kind", {.reads = sides});
// The lambda uses rows and step_rows without capturing them, as they are namespace-scope objects;
// defined higher up, they are initialized before this registration is constructed.
const tables::registration triangle_kind_table("triangle_kind", [] {
    return tables::rows_of("triangle_kind", rows, step_rows);
});
