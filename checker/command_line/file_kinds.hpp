// The files that a check writes for other readers, each named by an option of its own, as the
// command line and --help know them. Each is rendered whole from the results by its renderer
// (reports/files/renderers.hpp): a format is its renderer's file, a line here and one there.
#pragma once

#include <array>
#include <string_view>

namespace check {

struct file_format {
    std::string_view option; // --csv FILE
    // What the file is, and what it holds, for --help: "also write WHAT to FILE: HOLDS".
    std::string_view what;
    std::string_view holds;
};

inline constexpr std::array<file_format, 5> file_formats = {{
    {"--csv",
     "a line per student and program",
     "student, identifier, program, verdict (one word: pass, wrong_output, wrong_exit_status, "
     "hangs, crashes, over_limit, sanitizer_report, does_not_compile, missing, misnamed), "
     "detail, required rows passed, their number, open rows differing, seconds"},
    {"--junit",
     "JUnit XML",
     "a test suite per student and program, a test case per row, with the rows not run as "
     "skipped"},
    {"--html",
     "a web page of the class",
     "the grid, each cell a link to where that program differs, and a section per student that "
     "prints on a page of its own"},
    {"--json",
     "the results whole",
     "JSON of every student, verdict and row run, for --merge or another tool to read"},
    {"--grades",
     "a line per student",
     "CSV for a gradebook: student, identifier (the number of a course site's export), "
     "programs passed, programs checked, the score in per cent, and the programs missing"},
}};

} // namespace check
