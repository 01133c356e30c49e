#include "reports/terminal/check_report.hpp"

#include "command_line/names.hpp"
#include "reports/files/student_files.hpp"
#include "reports/terminal/grid.hpp"
#include "reports/terminal/student_report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace check {

namespace {

// The lines of the smallest terminal.
constexpr std::size_t screen_lines = 24;

std::size_t lines_in(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Why the open rows of the results count, where they do.
open_rows_counted counted_why(const check_results& results)
{
    return results.our_own_programs ? open_rows_counted::for_our_own_programs
                                    : open_rows_counted::with_strict;
}

// The programs of a student's that are missing, in one line; empty where none is.
std::string missing_line(const student_verdicts& student)
{
    std::vector<std::string> missing;
    for (const program_verdict& verdict : student.verdicts) {
        if (verdict.kind == verdict_kind::missing) {
            missing.push_back(verdict.program);
        }
    }
    return missing.empty() ? "" : "missing: " + text::joined(missing, ", ");
}

// Each student's failing programs, a section per student who has one, a hint or, with
// --choices, an open row to list.
void print_sections(std::ostream& out, const check_results& results, std::size_t width)
{
    bool printed = false;
    for (const student_verdicts& each : results.students) {
        if (all_pass(each.verdicts) && each.hints.empty() && !results.list_choices) {
            continue;
        }
        out << (printed ? "\n" : "")
            << text::folded("== " + shown_name(each.who.name) + " ==", width, "   ");
        printed = true;
        print_hints(out, each, width);
        if (const std::string missing = missing_line(each); !missing.empty()) {
            out << text::wrapped(missing, width, "  ");
        }
        print_details(out, each.verdicts, results.strict, width, counted_why(results));
        if (results.list_choices) {
            print_choices(out, each.verdicts, results.strict, width, counted_why(results));
        }
    }
    if (printed) {
        out << "\n";
    }
}

void print_class(std::ostream& out, const check_results& results, std::size_t width,
                 const std::optional<std::filesystem::path>& reports_folder)
{
    if (!reports_folder) {
        print_sections(out, results, width);
    }
    print_grid(out, results.students, width);
    const tally counted = tally_of(results.students);
    char line[256];
    std::snprintf(line,
                  sizeof line,
                  "%zu students, %zu programs checked in %.1f s: %zu pass, %zu do not.%s",
                  results.students.size(),
                  counted.programs,
                  static_cast<double>(results.took.count()) / 1000.0,
                  counted.passing,
                  counted.programs - counted.passing,
                  results.strict ? " (--strict: the open rows count)" : "");
    out << text::wrapped(line, width);
    if (const std::string drawn = drawn_line(results.drawn); !drawn.empty()) {
        out << text::wrapped(drawn, width);
    }
    if (reports_folder) {
        const std::string how =
            reports_zipped(*reports_folder)
                ? ", as " + std::string(zipped_report_name) + " in a folder named as the student's."
                : ", with " + std::string(report_index_name) + " naming whose file is whose.";
        out << text::folded(
            "Each student's report is in " + shown_name(reports_folder->string()) + how, width, "");
    }
}

// What the check says where it has no student to check. A shard of a class smaller than the CI
// matrix holds nobody, and that fails nothing.
std::string nobody_line(const shard& part)
{
    if (part.n > 1) {
        return "shard " + std::to_string(part.k) + "/" + std::to_string(part.n) +
               " holds no student";
    }
    return "no student to check";
}

void print_whole_check(std::ostream& out, const check_results& results, std::size_t width,
                       const std::optional<std::filesystem::path>& reports_folder)
{
    for (const std::string& note : results.notes) {
        out << text::folded(note, width, "  ");
    }
    for (const folder_not_checked& each : results.not_checked) {
        out << text::folded(not_checked_line(each), width, "  ");
    }
    if (results.students.empty()) {
        out << nobody_line(results.part) << "\n";
        return;
    }
    if (results.students.size() > 1) {
        print_class(out, results, width, reports_folder);
        return;
    }
    // A student out of a class, or out of a shard, is named.
    const student_verdicts& only = results.students.front();
    if (results.folders.size() != 1 || results.folders.front() != only.who.folder) {
        out << text::folded(shown_name(only.who.name), width, "  ") << "\n";
    }
    print_hints(out, only, width);
    const open_rows_counted why = counted_why(results);
    print_overview(
        out, only.verdicts, results.strict, results.took, results.list_choices, width, why);
    std::ostringstream findings;
    print_findings(findings, only.verdicts, results.strict, results.list_choices, width, why);
    out << findings.view();
    // The summary again at the end, where it has scrolled off a screen of the smallest terminal
    // (which shows the shell's prompt on its last line).
    const std::string summary =
        text::wrapped(summary_of(only.verdicts, results.strict, results.took, why), width);
    if (lines_in(findings.view()) + lines_in(summary) >= screen_lines) {
        out << "\n" << summary;
    }
    if (const std::string drawn = drawn_line(results.drawn); !drawn.empty()) {
        out << "\n" << text::wrapped(drawn, width);
    }
}

} // namespace

void print_check(std::ostream& out, const check_results& results, std::size_t width,
                 const std::optional<std::filesystem::path>& reports_folder)
{
    // Results read back from a shard hold their texts as the file had them: the report is made
    // harmless as a whole on its way out, which leaves what a check escaped as it is.
    std::ostringstream report;
    print_whole_check(report, results, width, reports_folder);
    out << text::harmless(report.view());
}

} // namespace check
