#include "tables/domains.hpp"
#include "tables/registry.hpp"

#include <array>

namespace {

using table = std::array<std::array<long, 5>, 6>;

std::string prompt(int student, int subject)
{
    return "Enter Mark of student " + std::to_string(student) + " in subject " +
           std::to_string(subject) + " : ";
}

// The prompts for the first count marks, student by student.
std::string prompts(int count = 30)
{
    std::string text;
    for (int k = 0; k < count; ++k) {
        // Five prompts belong to each student: k = 7 gives student 2, subject 3, which is the last
        // prompt shown when the input ends after seven marks.
        text += prompt(k / 5 + 1, k % 5 + 1);
    }
    return text;
}

// The marks as typed: one line per student.
std::string typed(const table& marks)
{
    std::string text;
    for (const auto& row : marks) {
        for (const long mark : row) {
            text += std::to_string(mark) + " ";
        }
        text += "\n";
    }
    return text;
}

// The figures come in as text and are not calculated here, so every printed digit counts: 250 / 6
// is 41.666668 in single precision, where double precision would show 41.666667. The argument top
// holds both the student's number and the total, as in "6 with 440".
std::string report(const std::array<const char*, 5>& subjects, const char* classes, const char* top)
{
    std::string text;
    for (std::size_t j = 0; j < subjects.size(); ++j) {
        text += "Average marks of subject " + std::to_string(j + 1) + " is " + subjects[j] + "\n";
    }
    return text + "Total average marks of class is " + classes + "\n" +
           "Student with highest marks is student " + top + " marks\n";
}

// Each subject adds up to 300, an average of 50, and the class to 1500, which over six students is
// 250. All six totals are equal, so student 1 is named.
const table fifties = {{{50, 50, 50, 50, 50},
                        {50, 50, 50, 50, 50},
                        {50, 50, 50, 50, 50},
                        {50, 50, 50, 50, 50},
                        {50, 50, 50, 50, 50},
                        {50, 50, 50, 50, 50}}};

// Subject totals 250, 100 and 550, a class sum of 2000; student 6 has the highest total, 440.
const table uneven = {{{50, 0, 90, 90, 90},
                       {40, 0, 90, 90, 90},
                       {40, 0, 90, 90, 90},
                       {40, 0, 90, 90, 90},
                       {40, 0, 90, 90, 90},
                       {40, 100, 100, 100, 100}}};

// Students 2 and 5 share the highest total, 300; student 6 comes close behind.
const table tie = {{{10, 10, 10, 10, 10},
                    {60, 60, 60, 60, 60},
                    {0, 0, 0, 0, 0},
                    {59, 60, 60, 60, 60},
                    {100, 100, 100, 0, 0},
                    {99, 100, 100, 0, 0}}};

// Every total below 0, the negative marks summed like any other.
const table negative = {{{10, 10, 10, 10, -50},
                         {-1, -1, -1, -1, -1},
                         {-2, -2, -2, -2, -2},
                         {-3, -3, -3, -3, -3},
                         {-4, -4, -4, -4, -4},
                         {-5, -5, -5, -5, -5}}};

// Five marks of 2147483647 add up to 10737418240 in single precision, beyond the integer range;
// student 6's total, 10000000000, is beyond it too, but lower.
const table huge = {{{0, 0, 0, 0, 0},
                     {2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
                     {0, 0, 0, 0, 0},
                     {0, 0, 0, 0, 0},
                     {0, 0, 0, 0, 0},
                     {2000000000, 2000000000, 2000000000, 2000000000, 2000000000}}};

// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "marks_matrix_report: invalid input '" + answer + "': expected " + expected + "\n";
}

// The class figure is the sum of all marks divided by the six students, not by the 30 marks: 2000
// / 6 for the uneven table. An empty table stands for thirty zeros. Where every total is negative
// the expected line is still "1 with 0", the result of a highest total that starts at 0 for
// student 1 and gives way only to a greater one.
const std::vector<tables::dialogue> rows = {
    {required,
     "all_marks_50",
     typed(fifties),
     prompts() + report({"50.000000", "50.000000", "50.000000", "50.000000", "50.000000"},
                        "250.000000", "1 with 250")},
    {required,
     "averages_are_single_precision_quotients",
     typed(uneven),
     prompts() + report({"41.666668", "16.666666", "91.666664", "91.666664", "91.666664"},
                        "333.333344", "6 with 440")},
    {required,
     "a_tie_names_the_lower_student",
     typed(tie),
     prompts() + report({"54.666668", "55.000000", "55.000000", "21.666666", "21.666666"},
                        "208.000000", "2 with 300")},
    {required,
     "all_marks_0",
     typed({}),
     prompts() + report({"0.000000", "0.000000", "0.000000", "0.000000", "0.000000"}, "0.000000",
                        "1 with 0")},
    {required,
     "totals_below_0_never_hold",
     typed(negative),
     prompts() + report({"-0.833333", "-0.833333", "-0.833333", "-0.833333", "-10.833333"},
                        "-14.166667", "1 with 0")},
    {choice,
     "a_total_beyond_the_integer_range",
     typed(huge),
     prompts() + report({"691247296.000000",
                         "691247296.000000",
                         "691247296.000000",
                         "691247296.000000",
                         "691247296.000000"},
                        "3456236288.000000", "2 with 10737418240")},
    {choice, "end_of_input_after_7_marks", "1 2 3 4 5\n6 7", prompts(8)},
    {choice, "malformed_mark", "1 2 3 4 5\n6 seven\n", prompts(7), 1, invalid("seven")},
};

// Each mark typed only once its prompt has shown.
std::vector<tables::step> one_mark_at_a_time()
{
    std::vector<tables::step> steps;
    for (int k = 0; k < 30; ++k) {
        // The marks typed are 0 to 29 in order, so no two are the same and a misplaced one changes
        // the report.
        steps.push_back({prompt(k / 5 + 1, k % 5 + 1), std::to_string(k) + "\n"});
    }
    return steps;
}

// Subject 1 gets 0, 5, 10, 15, 20 and 25, which is 75 / 6 = 12.5; each further subject is one
// higher. The class sum is 435, or 72.5 per student, and student 6 has 25 to 29, together 135.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     one_mark_at_a_time(),
     report({"12.500000", "13.500000", "14.500000", "15.500000", "16.500000"}, "72.500000",
            "6 with 135")},
};

} // namespace

namespace {

// Thirty marks of up to a hundred million either way, so that a student's total of five stays
// within the integer range that the top line prints it in, mostly 0 to 100; often repeated, for
// equal totals.
constexpr tables::answer mark = {.lowest = -100'000'000,
                                 .highest = 100'000'000,
                                 .usually_lowest = 0,
                                 .usually_highest = 100,
                                 .related = tables::relation::repeats,
                                 .group = 1};
constexpr tables::read marks[] = {tables::times(mark, 30)};

} // namespace

const tables::drawn_from marks_matrix_report_domain("marks_matrix_report", {.reads = marks});
const tables::registration marks_matrix_report_table("marks_matrix_report", [] {
    return tables::rows_of("marks_matrix_report", rows, step_rows);
});
