#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

std::string prompt(int student)
{
    return "Input marks of student " + std::to_string(student) + ": ";
}

// The prompts for the first count students.
std::string prompts(int count = 50)
{
    return tables::numbered("Input marks of student ", 1, count, ": ");
}

// first, then 49 times each: the fifty marks as typed, one per line.
std::string typed(long first, long each)
{
    std::string text = std::to_string(first) + "\n";
    for (int k = 1; k < 50; ++k) {
        text += std::to_string(each) + "\n";
    }
    return text;
}

// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "class_average_50: invalid input '" + answer + "': expected " + expected + "\n";
}

const std::vector<tables::dialogue> rows = {
    {required, "all_marks_40", typed(40, 40), prompts() + "Average marks of class is 40.000000\n"},
    // 803 / 50 in single precision.
    {required,
     "average_is_a_single_precision_quotient",
     typed(19, 16),
     prompts() + "Average marks of class is 16.059999\n"},
    // In single precision 16777216 + 1 is 16777216 again: the 49 marks of 1 that come after it
    // are lost one by one, where the exact sum or another order would keep them.
    {required,
     "marks_are_summed_in_single_precision_in_order",
     typed(16777216, 1),
     prompts() + "Average marks of class is 335544.312500\n"},
    {required,
     "negative_marks",
     typed(-50, -1),
     prompts() + "Average marks of class is -1.980000\n"},
    {choice, "end_of_input_after_3_marks", "10 20 30", prompts(4)},
    {choice, "malformed_mark", "10 20 30 forty\n", prompts(4), 1, invalid("forty")},
};

std::vector<tables::step> one_mark_at_a_time()
{
    std::vector<tables::step> steps;
    for (int student = 1; student <= 50; ++student) {
        steps.push_back({prompt(student), std::to_string(student) + "\n"});
    }
    return steps;
}

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     one_mark_at_a_time(),
     "Average marks of class is 25.500000\n"},
};

} // namespace

namespace {

// Any fifty integers, mostly 0 to 100.
constexpr tables::answer mark = {.usually_lowest = 0, .usually_highest = 100};
constexpr tables::read marks[] = {tables::times(mark, 50)};

} // namespace

const tables::drawn_from class_average_50_domain("class_average_50", {.reads = marks});
const tables::registration class_average_50_table("class_average_50", [] {
    return tables::rows_of("class_average_50", rows, step_rows);
});
