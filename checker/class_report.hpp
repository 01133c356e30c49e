// The reports of a class: a grid with a line per student and a column per program, a CSV with
// a line per student and program, JUnit XML for a course's CI, and a report per student.
#pragma once

#include "students.hpp"
#include "verdict.hpp"

#include <ostream>
#include <string>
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
void print_grid(std::ostream& out, const std::vector<student_verdicts>& students);

// A line per student and program: student, program, verdict, required rows passed, their
// number, choices differing.
std::string class_csv(const std::vector<student_verdicts>& students);

// JUnit XML: a test suite per student and program, a test case per row; a failure carries its
// difference. A choice of ours that differs fails only where it counts (strict, or its ending).
std::string junit_xml(const std::vector<student_verdicts>& students, bool strict);

// A file name for the student's own report: the name, with every character that could lead
// elsewhere (a slash, a dot at the start) or confuse a shell made an underscore.
std::string report_file_name(const std::string& student);

} // namespace check
