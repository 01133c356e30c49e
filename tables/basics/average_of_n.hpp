// The cases shared by average_of_n_for and average_of_n_while, which differ only in their first
// prompt and in what follows the average: a newline, or nothing.
#pragma once

#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace average_of_n {

// Where both draw their answers from: a count of students up to 40, or any below 0, for which no
// mark is read (a count of 0 leaves the average open), though mostly not below -2; any marks,
// mostly 0 to 100.
inline constexpr tables::answer students = {
    .highest = 40, .usually_lowest = -2, .usually_highest = 40, .nonzero = true, .counts = true};
inline constexpr tables::answer mark = {.usually_lowest = 0, .usually_highest = 100};
inline constexpr tables::read students_and_marks[] = {{.value = students},
                                                      {.value = mark, .counted = true}};

struct program {
    std::string name;
    std::string first_prompt;
    std::string end; // what follows the average
};

// The prompts for the marks of students first to last.
inline std::string marks(int first, int last)
{
    return tables::numbered("Enter marks of student ", first, last, ": ");
}

inline std::vector<tables::dialogue> rows(const program& p)
{
    const std::string not_a_number = tables::printed_zero_by_zero();
    const auto average = [&](int n, const std::string& value) {
        return "Average marks of " + std::to_string(n) + " students is " + value + p.end;
    };
    return {
        {required,
         "two_students",
         "2\n1\n2\n",
         p.first_prompt + marks(1, 2) + average(2, "1.500000")},
        {required,
         "three_students",
         "3\n1\n2\n2\n",
         p.first_prompt + marks(1, 3) + average(3, "1.666667")},
        {required,
         "negative_marks",
         "2\n-3\n1\n",
         p.first_prompt + marks(1, 2) + average(2, "-1.000000")},
        // 16777216 + 1 is 16777216 in single precision: the sum stays 16777216.
        {required,
         "sum_in_single_precision",
         "3\n16777216\n1\n1\n",
         p.first_prompt + marks(1, 3) + average(3, "5592405.500000")},
        // 250 / 6 is 41.666667 in double precision.
        {required,
         "quotient_in_single_precision",
         "6\n50 50 50 50 50 0\n",
         p.first_prompt + marks(1, 6) + average(6, "41.666668")},
        {choice, "no_students_ask_for_no_marks", "0\n", p.first_prompt + average(0, not_a_number)},
        {required,
         "a_negative_count_asks_for_no_marks",
         "-3\n",
         p.first_prompt + average(-3, "-0.000000")},
        {choice, "end_of_input_among_the_marks", "3\n1\n", p.first_prompt + marks(1, 2)},
        {choice,
         "malformed_mark",
         "2\n1\nx\n",
         p.first_prompt + marks(1, 2),
         1,
         p.name + ": invalid input 'x': expected an integer\n"},
    };
}

inline std::vector<tables::stepwise> step_rows(const program& p)
{
    return {
        {required,
         "every_prompt_is_visible_before_its_answer",
         {{p.first_prompt, "2\n"},
          {"Enter marks of student 1: ", "70\n"},
          {"Enter marks of student 2: ", "81\n"}},
         "Average marks of 2 students is 75.500000" + p.end},
    };
}

} // namespace average_of_n
