// The files that a check writes for other readers, each rendered whole from the results, each
// named by an option of its own. A format is its renderer's file and a line here.
#pragma once

#include "csv_report.hpp"
#include "html_report.hpp"
#include "junit_report.hpp"
#include "results.hpp"
#include "results_json.hpp"

#include <array>
#include <string>
#include <string_view>

namespace check {

struct file_format {
    std::string_view option; // --csv FILE
    // What the file is, and what it holds, for --help: "also write WHAT to FILE: HOLDS".
    std::string_view what;
    std::string_view holds;
    std::string (*render)(const check_results&);
};

inline constexpr std::array<file_format, 4> file_formats = {{
    {"--csv",
     "a line per student and program",
     "student, program, verdict (one word: pass, wrong_output, wrong_exit_status, hangs, "
     "crashes, over_limit, sanitizer_report, does_not_compile, missing, misnamed), detail, "
     "required rows passed, their number, open rows differing, seconds",
     class_csv},
    {"--junit",
     "JUnit XML",
     "a test suite per student and program, a test case per row, with the rows not run as "
     "skipped",
     junit_xml},
    {"--html",
     "a web page of the class",
     "the grid, each cell a link to where that program differs, and a section per student that "
     "prints on a page of its own",
     class_page},
    {"--json",
     "the results whole",
     "JSON of every student, verdict and row run, for --merge or another tool to read",
     results_json},
}};

} // namespace check
