/*
 * Turns the results into a CSV with a line per student, counting passes in the student's verdicts
 * and collecting the names of missing programs. Names and ids go through csv_field, which quotes
 * what would break the line.
 */
#include "reports/files/grades.hpp"

#include "command_line/names.hpp"
#include "reports/files/csv.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace check {

namespace {

// Programs passed of programs checked, in per cent: "66.7"; "0.0" where none was checked.
std::string score(std::size_t passed, std::size_t checked)
{
    // The factor 100.0 makes the division a floating one, where 2 / 3 in integers would give 0.
    char shown[32];
    std::snprintf(
        shown,
        sizeof shown,
        "%.1f",
        checked == 0 ? 0.0 : 100.0 * static_cast<double>(passed) / static_cast<double>(checked));
    return shown;
}

} // namespace

std::string class_grades(const check_results& results)
{
    std::ostringstream out;
    out << "student,id,programs_passed,programs_checked,score,missing\n";
    for (const student_verdicts& each : results.students) {
        const auto passed = static_cast<std::size_t>(
            std::count_if(each.verdicts.begin(), each.verdicts.end(), [](const program_verdict& v) {
                return v.kind == verdict_kind::passes;
            }));
        // A missing program stays in the checked count: of three programs, one passing and one
        // missing gives 1,3,33.3.
        std::vector<std::string> missing;
        for (const program_verdict& verdict : each.verdicts) {
            if (verdict.kind == verdict_kind::missing) {
                missing.push_back(verdict.program);
            }
        }
        out << csv_field(shown_name(each.who.name)) << "," << csv_field(each.who.id) << ","
            << passed << "," << each.verdicts.size() << "," << score(passed, each.verdicts.size())
            << "," << csv_field(text::joined(missing)) << "\n";
    }
    return out.str();
}

} // namespace check
