// The CSV of a check, for a gradebook or a spreadsheet: a line per student and program.
#pragma once

#include "results/record.hpp"

#include <string>
#include <string_view>

namespace check {

// student, id (the number that a course site's export gives them), program, the verdict's word, its
// detail, required rows passed, their number, open rows differing, and the seconds that the
// program's check took.
std::string class_csv(const check_results& results);

// A field as a spreadsheet reads it back, on its line: what could act on a terminal as
// text::harmless_line shows it (a line break too), quoted where it holds a separator or a quote,
// and with a quote mark before a first character that would start a formula. A student's name
// goes in as shown_name shows it, as the terminal shows it.
std::string csv_field(std::string_view field);

} // namespace check
