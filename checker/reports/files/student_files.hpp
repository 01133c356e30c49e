// The reports of a check that go to a folder (--out), a file per student, to hand back: the
// student's report as the terminal would show it to the student alone, at the width of a file,
// the open rows listed as --choices asks; and an index of which file is whose. Or the same
// reports in one zip, a folder each named as the student's folder is, for a course site that
// takes feedback back by those names.
#pragma once

#include "checking/archives.hpp"
#include "results/record.hpp"

#include <filesystem>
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

// Whether --out names a zip of the reports (FILE.zip, in any case) rather than a folder of them.
bool reports_zipped(const std::filesystem::path& out);

// The name of each report in the zip of the reports.
inline constexpr std::string_view zipped_report_name = "report.txt";

// Each student's report as FOLDER/report.txt, FOLDER their folder's name as the export gives it
// (Full Name_123456_assignsubmission_file_), with every byte that could lead elsewhere (a
// slash, a backslash), act on a terminal or is not UTF-8 made an underscore, and -2, -3, ...
// after it where an earlier student's reads the same.
std::vector<zipped_file> zipped_reports(const check_results& results);

} // namespace check
