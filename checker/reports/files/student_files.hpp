// The reports of a check that go to a folder (--out), a file per student, to hand back: the
// student's report as the terminal would show it to the student alone, at the width of a file,
// with every open row listed; and an index of which file is whose.
#pragma once

#include "results/record.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace check {

struct report_file {
    std::string name; // within the folder
    std::string content;
};

// The name of the index beside the students' reports.
inline constexpr std::string_view report_index_name = "index.csv";

// A report per student, then the index: a CSV line of file and student for each report. The
// files' names are one per student and no two alike (nor alike but for case): each student's
// name, with every character that could lead elsewhere (a slash, a dot at the start) or confuse
// a shell (a - at the start) made an underscore, cut well within the file-name limit, and with
// -2, -3, ... after it where an earlier student's reads the same.
std::vector<report_file> student_reports(const check_results& results);

} // namespace check
