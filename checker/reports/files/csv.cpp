#include "reports/files/csv.hpp"

#include "command_line/names.hpp"

#include "text/text.hpp"

#include <sstream>
#include <string_view>

namespace check {

std::string csv_field(std::string_view field)
{
    // A tab or a carriage return at the start, which would start one too, is \x09 or \x0d here.
    constexpr std::string_view starts_a_formula = "=+-@";
    const std::string harmless = text::harmless_line(field);
    const std::string text =
        !harmless.empty() && starts_a_formula.find(harmless.front()) != std::string_view::npos
            ? "'" + harmless
            : harmless;
    if (text.find_first_of(",\"") == std::string::npos) {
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
    out << "student,id,program,verdict,detail,required_passed,required_rows,open_differing,"
           "seconds,seed\n";
    // The seed of the drawn rows on every line, so that a line keeps which rows it was checked
    // on; empty where the check drew none.
    const std::string seed =
        results.drawn.per_program > 0 ? std::to_string(results.drawn.seed) : std::string();
    for (const student_verdicts& each : results.students) {
        for (const program_verdict& verdict : each.verdicts) {
            out << csv_field(shown_name(each.who.name)) << "," << csv_field(each.who.id) << ","
                << csv_field(verdict.program) << "," << verdict_word(verdict.kind) << ","
                << csv_field(verdict.detail) << "," << verdict.required_passed << ","
                << verdict.required_rows << "," << verdict.choices_differing << ","
                << exact_seconds(verdict.took) << "," << seed << "\n";
        }
    }
    return out.str();
}

} // namespace check
