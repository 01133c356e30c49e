/*
 * Renders a check's results as CSV text, a header and then a line for each verdict of each
 * student, in the order the results hold them. Names, programs and details go through csv_field
 * first.
 */
#include "csv_report.hpp"

#include <sstream>
#include <string_view>

namespace check {

std::string csv_field(const std::string& field)
{
    constexpr std::string_view starts_a_formula = "=+-@\t\r";
    const std::string text =
        !field.empty() && starts_a_formula.find(field.front()) != std::string_view::npos
            ? "'" + field
            : field;
    // Looked at after the quote mark is added, so a field may need both: =a,b becomes "'=a,b" in
    // the file.
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string class_csv(const check_results& results)
{
    std::ostringstream out;
    // These names must stay in the order in which the loop writes the fields.
    out << "student,program,verdict,detail,required_passed,required_rows,open_differing,seconds\n";
    for (const student_verdicts& each : results.students) {
        for (const program_verdict& verdict : each.verdicts) {
            out << csv_field(each.who.name) << "," << csv_field(verdict.program) << ","
                << verdict_word(verdict.kind) << "," << csv_field(verdict.detail) << ","
                << verdict.required_passed << "," << verdict.required_rows << ","
                << verdict.choices_differing << "," << exact_seconds(verdict.took) << "\n";
        }
    }
    return out.str();
}

} // namespace check
