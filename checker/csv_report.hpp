// The CSV of a check, for a gradebook or a spreadsheet: a line per student and program.
#pragma once

#include "results.hpp"

#include <string>

namespace check {

// student, program, the verdict's word, its detail, required rows passed, their number, open
// rows differing, and the seconds that the program's check took.
std::string class_csv(const check_results& results);

// A field as a spreadsheet reads it back: quoted where it holds a separator, a quote or a line
// break, and with a quote mark before a first character that would start a formula.
std::string csv_field(const std::string& field);

} // namespace check
