// The reports of a class: a grid with a line per student and a column per program, a CSV with
// a line per student and program, JUnit XML for a course's CI, and a report per student.
#pragma once

#include "students.hpp"
#include "verdict.hpp"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// A student's verdicts, and the files in the folder whose names are nearly a program's.
struct student_verdicts {
    student who;
    std::vector<program_verdict> verdicts;
    std::vector<std::string> hints;
};

// A verdict's symbol in the grid, and its words in the grid's key.
struct grid_mark {
    verdict_kind kind;
    char symbol;
    std::string_view words;
};
inline constexpr std::array<grid_mark, 10> grid_marks = {{
    {verdict_kind::passes, '.', "passes"},
    {verdict_kind::wrong_output, 'W', "wrong output"},
    {verdict_kind::wrong_exit_status, 'E', "wrong exit status"},
    {verdict_kind::hangs, 'H', "hangs"},
    {verdict_kind::over_a_limit, 'L', "over a limit"},
    {verdict_kind::crashes, 'C', "crashes"},
    {verdict_kind::sanitizer_report, 'S', "sanitizer report"},
    {verdict_kind::does_not_compile, 'X', "does not compile"},
    {verdict_kind::misnamed, 'N', "misnamed"},
    {verdict_kind::missing, '-', "missing"},
}};
char grid_symbol(verdict_kind kind);

// The programs that any student was checked for, in the order of the first student's.
std::vector<std::string> programs_checked(const std::vector<student_verdicts>& students);

// A student's score, programs passing of programs checked ("3/5"), and failures counted by
// kind, most telling first ("1 crash, 2 wrong output"), or "all pass".
std::string score_of(const student_verdicts& student);
std::string failures_of(const student_verdicts& student);

// A line per student and a column per program checked, each cell a symbol of the verdict, the
// programs' names above their columns; each student's score (programs passing of programs
// checked) and failures by kind; then the key. No line is wider than width; where the programs'
// names do not fit beside each other, the columns go on in another block below.
void print_grid(std::ostream& out, const std::vector<student_verdicts>& students,
                std::size_t width);

// A line per student and program: student, program, the verdict's word, its detail, required
// rows passed, their number, open rows (our choices) differing, and the seconds its check took.
std::string class_csv(const std::vector<student_verdicts>& students);

// JUnit XML: a test suite per student and program, a test case per row; a failure carries its
// difference. A choice of ours that differs fails only where it counts (strict, or its ending).
std::string junit_xml(const std::vector<student_verdicts>& students, bool strict);

// The file names of the students' own reports, one per student and no two alike (nor alike but
// for case): each student's name, with every character that could lead elsewhere (a slash, a
// dot at the start) or confuse a shell (a - at the start) made an underscore, cut well within the
// file-name limit,
// and with -2, -3, ... after it where an earlier student's reads the same.
std::vector<std::string> report_file_names(const std::vector<student_verdicts>& students);

// The name of the index beside the students' reports, and its content: a CSV line of file and
// student for each report.
inline constexpr std::string_view report_index_name = "index.csv";
std::string report_index(const std::vector<student_verdicts>& students,
                         const std::vector<std::string>& files);

} // namespace check
