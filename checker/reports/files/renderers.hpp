// The renderer of each file format of command_line/file_kinds.hpp, in the same order: each
// renders the results whole as that file.
#pragma once

#include "command_line/file_kinds.hpp"
#include "reports/files/csv.hpp"
#include "reports/files/grades.hpp"
#include "reports/files/html.hpp"
#include "reports/files/junit.hpp"
#include "results/json.hpp"
#include "results/record.hpp"

#include <array>
#include <string>

namespace check {

using renderer = std::string (*)(const check_results&);

inline constexpr std::array<renderer, file_formats.size()> renderers = {
    class_csv,    // --csv
    junit_xml,    // --junit
    class_page,   // --html
    results_json, // --json
    class_grades, // --grades
};

} // namespace check
