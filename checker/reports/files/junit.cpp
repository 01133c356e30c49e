#include "reports/files/junit.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace check {

namespace {

// The characters of XML 1.0 but the tab, the newline and the carriage return.
bool xml_character(char32_t code)
{
    return (code >= 0x20 && code <= 0xd7ff) || (code >= 0xe000 && code <= 0xfffd) ||
           code >= 0x10000;
}

constexpr std::string_view replacement_character = "\xef\xbf\xbd";

// The text given as XML 1.0 holds it, in an attribute or between tags: the markup characters and
// the carriage return as references (a parser reads a bare carriage return as a newline), in an
// attribute the tab and the newline too (which a parser reads as spaces there), and what XML has
// no character for (a control character, U+FFFE, U+FFFF, bytes that are not UTF-8) as U+FFFD,
// as is what XML holds but a terminal or a page would act on (a C1 control character, DEL, a
// character that reorders the line).
std::string xml_escaped(std::string_view given, bool attribute)
{
    std::string escaped;
    while (!given.empty()) {
        const text::utf8_character next = text::first_character(given);
        const std::size_t used = std::max<std::size_t>(next.length, 1);
        switch (next.length == 0 ? U'\ufffd' : next.code) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\r': escaped += "&#13;"; break;
        case '\t': escaped += attribute ? "&#9;" : "\t"; break;
        case '\n': escaped += attribute ? "&#10;" : "\n"; break;
        default:
            if (next.length > 0 && xml_character(next.code) &&
                !text::is_control_or_reordering(next.code)) {
                escaped.append(given.substr(0, used));
            } else {
                escaped += replacement_character;
            }
        }
        given.remove_prefix(used);
    }
    return escaped;
}

std::string xml_attribute(std::string_view text)
{
    return xml_escaped(text, true);
}

std::string xml_text(std::string_view text)
{
    return xml_escaped(text, false);
}

std::string failure_text(const judge::outcome& result)
{
    std::string shown;
    for (const judge::failure& each : result.failures) {
        shown += each.report + "\n";
    }
    return shown;
}

struct junit_counts {
    int tests = 0;
    int failures = 0;
    int skipped = 0;
    std::chrono::milliseconds took{};

    void add(const junit_counts& other)
    {
        tests += other.tests;
        failures += other.failures;
        skipped += other.skipped;
    }

    std::string attributes() const
    {
        return " tests=\"" + std::to_string(tests) + "\" failures=\"" + std::to_string(failures) +
               "\" skipped=\"" + std::to_string(skipped) + "\"";
    }
};

// A program not built: one test case, its build, failed with what the build said.
void junit_build_case(std::ostream& out, const std::string& suite, const program_verdict& verdict,
                      junit_counts& counts)
{
    ++counts.tests;
    ++counts.failures;
    const std::string message =
        verdict.detail.empty() ? verdict.verdict : verdict.verdict + ": " + verdict.detail;
    std::string shown = verdict.build.note.empty() ? "" : verdict.build.note + "\n";
    if (!verdict.build.compile_command.empty()) {
        shown += verdict.build.compile_command + "\n" + verdict.build.compiler_errors;
    }
    if (verdict.kind == verdict_kind::misnamed) {
        shown += verdict.detail + "\n";
    }
    out << "    <testcase classname=\"" << xml_attribute(suite) << "\" name=\"build\" time=\""
        << exact_seconds(verdict.took) << "\">"
        << "<failure message=\"" << xml_attribute(message) << "\">" << xml_text(shown)
        << "</failure></testcase>\n";
}

void junit_cases(std::ostream& out, const std::string& suite, const program_verdict& verdict,
                 bool strict, junit_counts& counts)
{
    if (!verdict.built()) {
        junit_build_case(out, suite, verdict, counts);
        return;
    }
    for (const row_run& row : verdict.rows) {
        ++counts.tests;
        out << "    <testcase classname=\"" << xml_attribute(suite) << "\" name=\""
            << xml_attribute(row.row->name) << "\" time=\"" << exact_seconds(row.result.wall_time)
            << "\">";
        if (!row.result.ran) {
            ++counts.skipped;
            out << "<skipped message=\"" << xml_attribute(row.result.not_run_because) << "\"/>";
        } else if (!row.result.passed() && row.failure_counts(strict)) {
            ++counts.failures;
            out << "<failure message=\"" << xml_attribute(row.result.briefly()) << "\">"
                << xml_text(failure_text(row.result)) << "</failure>";
        } else if (!row.result.passed()) {
            out << "<system-out>"
                << xml_text("differs on an open row, not counted: " + row.result.briefly())
                << "</system-out>";
        }
        out << "</testcase>\n";
    }
}

} // namespace

// The counts of the JUnit XML are of rows: every row of the program's table is a test case,
// required or a choice of ours; a failure is a row that fails where it counts toward the verdict
// (a required row, a choice's ending that is required, every row with --strict); skipped is a
// row not run (after a hang, or left out by how the program is built). The CSV counts rows
// apart: required_rows and required_passed are the rows that count as required, a choice whose
// ending is required among them, and open_differing the choices whose text differs from ours,
// whether or not they count. A program that is not built is one test case, its build.
std::string junit_xml(const check_results& results)
{
    std::ostringstream suites;
    junit_counts all;
    // The seed that the drawn rows were drawn from, and how many, a property of each suite.
    const std::string properties =
        results.drawn.per_program == 0
            ? ""
            : "    <properties><property name=\"seed\" value=\"" +
                  std::to_string(results.drawn.seed) + "\"/><property name=\"drawn\" value=\"" +
                  std::to_string(results.drawn.per_program) + "\"/></properties>\n";
    for (const student_verdicts& each : results.students) {
        for (const program_verdict& verdict : each.verdicts) {
            const std::string suite = each.who.name + "." + verdict.program;
            std::ostringstream cases;
            junit_counts counts;
            junit_cases(cases, suite, verdict, results.strict, counts);
            all.add(counts);
            all.took += verdict.took;
            suites << "  <testsuite name=\"" << xml_attribute(suite) << "\"" << counts.attributes()
                   << " time=\"" << exact_seconds(verdict.took) << "\">\n"
                   << properties << cases.str() << "  </testsuite>\n";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"check\"" +
           all.attributes() + " time=\"" + exact_seconds(all.took) + "\">\n" + suites.str() +
           "</testsuites>\n";
}

} // namespace check
