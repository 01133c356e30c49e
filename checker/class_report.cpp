#include "class_report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sstream>

namespace check {

namespace {

constexpr std::size_t width = 100;

char symbol(verdict_kind kind)
{
    switch (kind) {
    case verdict_kind::passes: return '.';
    case verdict_kind::wrong_output: return 'W';
    case verdict_kind::wrong_exit_status: return 'E';
    case verdict_kind::hangs: return 'H';
    case verdict_kind::over_a_limit: return 'L';
    case verdict_kind::crashes: return 'C';
    case verdict_kind::sanitizer_report: return 'S';
    case verdict_kind::does_not_compile: return 'X';
    case verdict_kind::missing: return '-';
    }
    return '?';
}

constexpr std::array<std::string_view, 10> legend = {". passes,",
                                                     "W wrong output,",
                                                     "E wrong exit status,",
                                                     "H hangs,",
                                                     "L over a limit,",
                                                     "C crashes,",
                                                     "S sanitizer report,",
                                                     "X does not compile,",
                                                     "- missing,",
                                                     "blank: not checked"};

// The programs that any student was checked for, in the order of the first student's.
std::vector<std::string> programs_checked(const std::vector<student_verdicts>& students)
{
    std::vector<std::string> programs;
    for (const student_verdicts& each : students) {
        for (const program_verdict& verdict : each.verdicts) {
            if (std::find(programs.begin(), programs.end(), verdict.program) == programs.end()) {
                programs.push_back(verdict.program);
            }
        }
    }
    return programs;
}

// Lines of words within the width, each after the first indented.
void print_wrapped(std::ostream& out, const std::vector<std::string>& words, std::string_view first)
{
    std::string line(first);
    for (const std::string& word : words) {
        if (text::columns(line) + 1 + text::columns(word) > width) {
            out << line << "\n";
            line = std::string(first.size(), ' ');
        }
        line += " " + word;
    }
    out << line << "\n";
}

std::string xml_escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            // XML 1.0 holds no control character but the tab and the newline.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') {
                escaped += c;
            }
        }
    }
    return escaped;
}

std::string csv_field(const std::string& field)
{
    if (field.find_first_of(",\"\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string failure_text(const judge::outcome& result)
{
    std::string shown;
    for (const judge::failure& each : result.failures) {
        shown += each.report + "\n";
    }
    return shown;
}

std::string brief_text(const judge::outcome& result)
{
    std::vector<std::string> briefs;
    for (const judge::failure& each : result.failures) {
        briefs.push_back(each.brief);
    }
    return text::joined(briefs, "; ");
}

void junit_cases(std::ostream& out, const std::string& suite, const program_verdict& verdict,
                 bool strict, int& failures)
{
    if (verdict.kind == verdict_kind::missing || verdict.kind == verdict_kind::does_not_compile) {
        ++failures;
        out << "    <testcase classname=\"" << xml_escaped(suite) << "\" name=\"build\">"
            << "<failure message=\"" << xml_escaped(verdict.verdict) << "\">"
            << xml_escaped(verdict.build.note + verdict.build.compile_command + "\n" +
                           verdict.build.compiler_errors)
            << "</failure></testcase>\n";
        return;
    }
    for (const row_run& row : verdict.rows) {
        out << "    <testcase classname=\"" << xml_escaped(suite) << "\" name=\""
            << xml_escaped(row.row->name) << "\" time=\"" << row.result.wall_time.count() / 1000.0
            << "\">";
        const bool counted =
            strict || row.required() || (row.ending_required() && row.result.ended_badly());
        if (!row.result.ran) {
            out << "<skipped message=\"" << xml_escaped(row.result.not_run_because) << "\"/>";
        } else if (!row.result.passed() && counted) {
            ++failures;
            out << "<failure message=\"" << xml_escaped(brief_text(row.result)) << "\">"
                << xml_escaped(failure_text(row.result)) << "</failure>";
        } else if (!row.result.passed()) {
            out << "<system-out>"
                << xml_escaped("differs from our choice, not counted: " + brief_text(row.result))
                << "</system-out>";
        }
        out << "</testcase>\n";
    }
}

} // namespace

void print_grid(std::ostream& out, const std::vector<student_verdicts>& students)
{
    const std::vector<std::string> programs = programs_checked(students);
    std::size_t name_column = 8;
    for (const student_verdicts& each : students) {
        name_column = std::max(name_column, text::columns(each.who.name) + 2);
    }
    name_column = std::min<std::size_t>(name_column, 30);
    const std::size_t per_line = std::max<std::size_t>(1, (width - name_column) / 3);
    for (std::size_t first = 0; first < programs.size(); first += per_line) {
        const std::size_t last = std::min(programs.size(), first + per_line);
        std::string heading = text::padded("student", name_column);
        for (std::size_t i = first; i < last; ++i) {
            char number[24];
            std::snprintf(number, sizeof number, "%2zu ", i + 1);
            heading += number;
        }
        while (heading.back() == ' ') {
            heading.pop_back();
        }
        out << (first > 0 ? "\n" : "") << heading << "\n";
        for (const student_verdicts& each : students) {
            std::string line =
                text::padded(text::cut_to(each.who.name, name_column - 2), name_column);
            for (std::size_t i = first; i < last; ++i) {
                const auto found = std::find_if(
                    each.verdicts.begin(),
                    each.verdicts.end(),
                    [&](const program_verdict& verdict) { return verdict.program == programs[i]; });
                line += std::string(" ") +
                        (found == each.verdicts.end() ? ' ' : symbol(found->kind)) + " ";
            }
            while (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            out << line << "\n";
        }
    }
    out << "\n";
    print_wrapped(out, std::vector<std::string>(legend.begin(), legend.end()), "key:");
    std::vector<std::string> numbered;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        numbered.push_back(std::to_string(i + 1) + " " + programs[i]);
    }
    print_wrapped(out, numbered, "programs:");
}

std::string class_csv(const std::vector<student_verdicts>& students)
{
    std::ostringstream out;
    out << "student,program,verdict,required_passed,required_rows,choices_differing\n";
    for (const student_verdicts& each : students) {
        for (const program_verdict& verdict : each.verdicts) {
            out << csv_field(each.who.name) << "," << csv_field(verdict.program) << ","
                << csv_field(verdict.verdict) << "," << verdict.required_passed << ","
                << verdict.required_rows << "," << verdict.choices_differing << "\n";
        }
    }
    return out.str();
}

std::string junit_xml(const std::vector<student_verdicts>& students, bool strict)
{
    std::ostringstream suites;
    int all_tests = 0;
    int all_failures = 0;
    for (const student_verdicts& each : students) {
        for (const program_verdict& verdict : each.verdicts) {
            const std::string suite = each.who.name + "." + verdict.program;
            std::ostringstream cases;
            int failures = 0;
            junit_cases(cases, suite, verdict, strict, failures);
            const int tests = std::max<int>(1, static_cast<int>(verdict.rows.size()));
            all_tests += tests;
            all_failures += failures;
            suites << "  <testsuite name=\"" << xml_escaped(suite) << "\" tests=\"" << tests
                   << "\" failures=\"" << failures << "\">\n"
                   << cases.str() << "  </testsuite>\n";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"check\" tests=\"" +
           std::to_string(all_tests) + "\" failures=\"" + std::to_string(all_failures) + "\">\n" +
           suites.str() + "</testsuites>\n";
}

std::string report_file_name(const std::string& student)
{
    std::string name;
    for (const char c : student) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
                           (c == '.' && !name.empty());
        name += plain ? c : '_';
    }
    return (name.empty() ? "student" : name) + ".txt";
}

} // namespace check
