// The grades of a check, for a spreadsheet beside a gradebook: a line per student.
#pragma once

#include "results/record.hpp"

#include <string>

namespace check {

// student, id (the number that a course site's export gives them), programs_passed,
// programs_checked, score (programs passed of programs checked, in per cent, with one decimal)
// and missing (the programs missing, a space between two). The student goes in as the
// terminal shows the name, each field as csv_field makes it.
std::string class_grades(const check_results& results);

} // namespace check
