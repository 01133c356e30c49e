// The reports of a class: a grid with a line per student and a column per program, a CSV with
// a line per student and program, JUnit XML for a course's CI, and a report per student.
#pragma once

#include "students.hpp"
#include "verdict.hpp"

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

// A line per student and a column per program checked, each cell a symbol of the verdict, with
// the legend and the programs' numbers; wrapped within the report's width.
void print_grid(std::ostream& out, const std::vector<student_verdicts>& students,
                std::size_t width);

// A line per student and program: student, program, verdict, required rows passed, their
// number, choices differing.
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
