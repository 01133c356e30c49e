/*
 * Lists the expected dialogues of a program that accepts three angles as a triangle when they add
 * up to 180, and registers them with a domain of drawn angles.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string prompts = "Enter angle 1: Enter angle 2: Enter angle 3: ";
const std::string valid = prompts + "Triangle is valid!\n";
const std::string invalid = prompts + "Triangle is invalid!\n";

// The sums next to 180 pin an exact comparison: 181 and 179 are both invalid, while -10 + 100 + 90
// is valid. In the malformed row all three prompts are expected, as the third is printed before
// 'x' is read.
const std::vector<tables::dialogue> rows = {
    {required, "equal_angles", "60\n60\n60\n", valid},
    {required, "right_angle", "90\n45\n45\n", valid},
    {required, "one_degree_too_many", "60\n60\n61\n", invalid},
    {required, "one_degree_too_few", "60\n60\n59\n", invalid},
    // Only the sum is tested, not the angles one by one.
    {required, "a_zero_angle", "0\n90\n90\n", valid},
    {required, "a_negative_angle", "-10\n100\n90\n", valid},
    // 2147483647 + 2147483647 + 182 wraps around to 180.
    {required, "the_sum_wraps_around", "2147483647\n2147483647\n182\n", valid},
    {choice, "end_of_input_at_angle_1", "", "Enter angle 1: "},
    {choice,
     "malformed_angle_3",
     "60 60 x\n",
     prompts,
     1,
     "triangle_angles_check: invalid input 'x': expected an integer\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Enter angle 1: ", "30\n"}, {"Enter angle 2: ", "60\n"}, {"Enter angle 3: ", "90\n"}},
     "Triangle is valid!\n"},
};

} // namespace

namespace {

// Any three integers, mostly -10 to 190, the third often the one that makes 180 with the other
// two; their sum wraps around.
constexpr std::int64_t angles[] = {0, 45, 60, 90, 180};
// The listed values can reach 180 by themselves, as 60 + 60 + 60, 90 + 45 + 45 or 0 + 90 + 90 do.
constexpr tables::answer angle = {
    .usually_lowest = -10, .usually_highest = 190, .often = angles, .group = 1};
// Only the last answer can complete the sum, since the other two must be known first: after 30 and
// 60 it is 90. Independent draws would seldom add up to exactly 180, which would leave the valid
// verdict almost untried.
constexpr tables::answer third_angle = {.usually_lowest = -10,
                                        .usually_highest = 190,
                                        .often = angles,
                                        .related = tables::relation::completes,
                                        .target = 180,
                                        .group = 1};
constexpr tables::read three_angles[] = {
    {.value = angle}, {.value = angle}, {.value = third_angle}};

} // namespace

const tables::drawn_from triangle_angles_check_domain("triangle_angles_check",
                                                      {.reads = three_angles});
const tables::registration triangle_angles_check_table("triangle_angles_check", [] {
    return tables::rows_of("triangle_angles_check", rows, step_rows);
});
