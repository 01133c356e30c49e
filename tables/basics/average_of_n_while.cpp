#include "average_of_n.hpp"
#include "tables/domains.hpp"

namespace {

const average_of_n::program program = {"average_of_n_while", "Enter number of students: ", ""};

} // namespace

namespace {

// A count of students up to 40, or any below 0, for which no mark is read (a count of 0 leaves
// the average open), though mostly not below -2; any marks, mostly 0 to 100.
constexpr tables::answer students = {
    .highest = 40, .usually_lowest = -2, .usually_highest = 40, .nonzero = true, .counts = true};
constexpr tables::answer mark = {.usually_lowest = 0, .usually_highest = 100};
constexpr tables::read students_and_marks[] = {{.value = students},
                                               {.value = mark, .counted = true}};

} // namespace

const tables::drawn_from average_of_n_while_domain("average_of_n_while",
                                                   {.reads = students_and_marks});
const tables::registration average_of_n_while_table("average_of_n_while", [] {
    return tables::rows_of(
        program.name, average_of_n::rows(program), average_of_n::step_rows(program));
});
