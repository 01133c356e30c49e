/*
 * Holds the expected dialogues for a program that asks for ten marks by roll number and then lists
 * them all. The listing is expected only once the tenth mark is in; input that ends or fails
 * earlier leaves just the prompts so far. One helper gives a single prompt for the stepwise run
 * and another gives a run of them for whole dialogues, so their wording has to agree.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

std::string prompt(int roll)
{
    return "Input marks of roll num " + std::to_string(roll) + ": ";
}

// The prompts for the first count roll numbers.
std::string prompts(int count = 10)
{
    return tables::numbered("Input marks of roll num ", 1, count, ": ");
}

// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "roll_marks_list: invalid input '" + answer + "': expected " + expected + "\n";
}

// Marks are listed as decimal numbers, not as typed: +9 is shown as 9 and 007 as 7. After nine
// marks the tenth prompt is still expected, as the program asks before it finds the input ended.
const std::vector<tables::dialogue> rows = {
    {required,
     "ten_marks_listed_by_roll_number",
     "71\n-5\n0\n2147483647\n-2147483648\n88\n+9\n007\n100\n42\n",
     prompts() + "Score of student 1 is 71\n"
                 "Score of student 2 is -5\n"
                 "Score of student 3 is 0\n"
                 "Score of student 4 is 2147483647\n"
                 "Score of student 5 is -2147483648\n"
                 "Score of student 6 is 88\n"
                 "Score of student 7 is 9\n"
                 "Score of student 8 is 7\n"
                 "Score of student 9 is 100\n"
                 "Score of student 10 is 42\n"},
    {choice, "end_of_input_after_9_marks", "1 2 3 4 5 6 7 8 9\n", prompts(10)},
    {choice,
     "a_mark_beyond_the_integer_range",
     "1 2 2147483648\n",
     prompts(3),
     1,
     invalid("2147483648", "an integer from -2147483648 to 2147483647")},
};

std::vector<tables::step> one_mark_at_a_time()
{
    std::vector<tables::step> steps;
    for (int roll = 1; roll <= 10; ++roll) {
        // Roll 1 gets 10 and roll 10 gets 100, so no two marks are equal and a mark listed under
        // the wrong roll number would show.
        steps.push_back({prompt(roll), std::to_string(roll * 10) + "\n"});
    }
    return steps;
}

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     one_mark_at_a_time(),
     "Score of student 1 is 10\n"
     "Score of student 2 is 20\n"
     "Score of student 3 is 30\n"
     "Score of student 4 is 40\n"
     "Score of student 5 is 50\n"
     "Score of student 6 is 60\n"
     "Score of student 7 is 70\n"
     "Score of student 8 is 80\n"
     "Score of student 9 is 90\n"
     "Score of student 10 is 100\n"},
};

} // namespace

namespace {

// Any ten integers, mostly 0 to 100.
constexpr tables::answer mark = {.usually_lowest = 0, .usually_highest = 100};
// The 10 has to match the number of marks the program asks for, as in prompts() and the stepwise
// run.
constexpr tables::read marks[] = {tables::times(mark, 10)};

} // namespace

const tables::drawn_from roll_marks_list_domain("roll_marks_list", {.reads = marks});
const tables::registration roll_marks_list_table("roll_marks_list", [] {
    return tables::rows_of("roll_marks_list", rows, step_rows);
});
