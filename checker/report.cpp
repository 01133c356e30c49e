/*
 * Writes the report on the checked programs: a table with a line for each, a summary, details of
 * those with something to explain, and the rows where they differ from our choices. print_report
 * sets the order, and the order matters, because the lines on choices refer back to differences
 * "shown above" in the details. The functions only read the verdicts and write to the stream they
 * are given. Rows are grouped by the text that change_of makes of their failures, and a verdict's
 * deciding row is recognized by its address among the verdict's own rows.
 */
#include "report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace check {

namespace {

// The widest line of the report, in columns.
constexpr std::size_t width = 100;
constexpr std::size_t narrowest_verdict_column = 21;
// How much of a row's input its report shows.
constexpr std::size_t input_shown = 160;

using text::columns;

// The line cut to the report's width.
std::string fitted(const std::string& line)
{
    return text::cut_to(line, width);
}

// The line wrapped within the report's width.
std::string wrapped(const std::string& line, std::string_view continuation = "")
{
    return text::wrapped(line, width, continuation);
}

std::string required_column(const program_verdict& verdict)
{
    return std::to_string(verdict.required_passed) + "/" + std::to_string(verdict.required_rows);
}

// A dash stands for a program with nothing to count, which keeps it apart from a 0 for one without
// differences. Two choices that differ and three that were not run give "2 (+3 not run)".
std::string choices_column(const program_verdict& verdict)
{
    if (verdict.kind == verdict_kind::missing || verdict.kind == verdict_kind::misnamed ||
        verdict.kind == verdict_kind::does_not_compile) {
        return "-";
    }
    std::string shown = std::to_string(verdict.choices_differing);
    if (verdict.choices_not_run > 0) {
        shown += " (+" + std::to_string(verdict.choices_not_run) + " not run)";
    }
    return shown;
}

std::string kind_of(const row_run& row)
{
    // The order of the tests matters: a required row is called so before its ending is looked at.
    return row.required()          ? "required"
           : row.ending_required() ? "our choice; its ending is required"
                                   : "our choice";
}

std::string shown_input(const row_run& row)
{
    const std::string input = row.row->input();
    if (input.empty()) {
        return "nothing";
    }
    if (input.size() <= input_shown) {
        return "\"" + text::escaped(input) + "\"";
    }
    // The input is cut before it is escaped, so the limit counts bytes of the input and the shown
    // text can be longer. An input of 200 bytes shows its first 160, then the ellipsis and "(200
    // bytes in all)".
    return "\"" + text::escaped(input.substr(0, input_shown)) + "\"" + std::string(text::ellipsis) +
           " (" + std::to_string(input.size()) + " bytes in all)";
}

void print_table(std::ostream& out, const std::vector<program_verdict>& verdicts)
{
    // The first pass finds the widths and the second prints, so that the columns line up for all
    // programs. The 2 added leaves a gap after the longest entry: a name of 12 bytes makes the
    // column 14 wide, while shorter ones leave it at 10.
    std::size_t program_column = 10;
    std::size_t verdict_column = narrowest_verdict_column;
    for (const program_verdict& verdict : verdicts) {
        program_column = std::max(program_column, verdict.program.size() + 2);
        verdict_column = std::max(verdict_column, verdict.verdict.size() + 2);
    }
    char line[256];
    std::snprintf(line,
                  sizeof line,
                  "%s%s%9s  %s",
                  text::padded("program", program_column).c_str(),
                  text::padded("verdict", verdict_column).c_str(),
                  "required",
                  "choices differing");
    out << line << "\n";
    for (const program_verdict& verdict : verdicts) {
        // snprintf cuts a line that is too long for the buffer instead of writing past it, and
        // fitted then cuts what is left to the report's width.
        std::snprintf(line,
                      sizeof line,
                      "%s%s%9s  %s",
                      text::padded(verdict.program, program_column).c_str(),
                      text::padded(verdict.verdict, verdict_column).c_str(),
                      required_column(verdict).c_str(),
                      choices_column(verdict).c_str());
        out << fitted(line) << "\n";
    }
}

bool passes(const program_verdict& verdict)
{
    return verdict.kind == verdict_kind::passes;
}

void print_summary(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                   std::chrono::milliseconds took)
{
    int required_passed = 0;
    int required_rows = 0;
    int choices_differing = 0;
    int choices = 0;
    int left_out = 0;
    for (const program_verdict& verdict : verdicts) {
        // The total of our choices is counted from the rows themselves, so it includes those that
        // were not run. The other sums come from the tallies that each verdict carries.
        choices += static_cast<int>(
            std::count_if(verdict.rows.begin(), verdict.rows.end(), [](const row_run& row) {
                return !row.required();
            }));
        required_passed += verdict.required_passed;
        required_rows += verdict.required_rows;
        choices_differing += verdict.choices_differing;
        left_out += verdict.rows_left_out;
    }
    const auto passing = std::count_if(verdicts.begin(), verdicts.end(), passes);
    char line[256];
    // The endings are chosen by count: with one of three programs passing it reads "3 programs
    // checked", "1 passes, 2 do not". The arguments must keep the order and the types of the
    // format, %td for the two differences and %zu for the size.
    std::snprintf(line,
                  sizeof line,
                  "%zu program%s checked in %.1f s: %td pass%s, %td do%s not%s. "
                  "Required rows passed: %d of %d; our choices differing: %d of %d.",
                  verdicts.size(),
                  verdicts.size() == 1 ? "" : "s",
                  static_cast<double>(took.count()) / 1000.0,
                  passing,
                  passing == 1 ? "es" : "",
                  static_cast<std::ptrdiff_t>(verdicts.size()) - passing,
                  static_cast<std::ptrdiff_t>(verdicts.size()) - passing == 1 ? "es" : "",
                  strict ? " (--strict: our choices count)" : "",
                  required_passed,
                  required_rows,
                  choices_differing,
                  choices);
    out << wrapped(line);
    if (left_out > 0) {
        out << left_out << " row" << (left_out == 1 ? "" : "s")
            << " with a memory limit not run: a program built with AddressSanitizer cannot start "
               "under one.\n";
    }
}

// What the run got wrong, without where: rows with the same change show the same difference. A
// failure that names no change stands for itself, by its brief.
std::string change_of(const judge::outcome& result)
{
    std::string text;
    for (const judge::failure& failure : result.failures) {
        // The result serves as the key that tells whether two rows differ in the same way, so all
        // failures take part, in their order. A failure with the change "a" and one with only the
        // brief "b" give "a; b".
        text +=
            (text.empty() ? "" : "; ") + (failure.change.empty() ? failure.brief : failure.change);
    }
    return text;
}

// A row that was not run has no result to compare, so it does not count as differing.
bool differs(const row_run& row)
{
    return row.result.ran && !row.result.passed();
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

std::string rows_counted(std::size_t count, const std::string& what)
{
    return std::to_string(count) + " " + what + (count == 1 ? " row" : " rows");
}

// After the deciding row's report: the other required rows that differ in the same way, named
// instead of shown again, and those that differ otherwise.
void print_shared(std::ostream& out, const program_verdict& verdict, const row_run& deciding)
{
    // The deciding row must be an element of verdict.rows, not a copy, because the loop leaves it
    // out by comparing addresses. A copy would be listed as one more row with its own difference.
    const std::string change = change_of(deciding.result);
    std::vector<std::string> same;
    std::vector<std::string> otherwise;
    for (const row_run& row : verdict.rows) {
        if (&row != &deciding && row.required() && differs(row)) {
            (change_of(row.result) == change ? same : otherwise).push_back(row.row->name);
        }
    }
    if (!same.empty()) {
        out << wrapped("  the same difference in " + rows_counted(same.size(), "more required") +
                           ": " + listed(same),
                       "    ");
    }
    if (!otherwise.empty()) {
        out << wrapped("  " + rows_counted(otherwise.size(), "other required") +
                           " differ otherwise: " + listed(otherwise),
                       "    ");
    }
}

// Prints one row in full: how it was run, then each failure's report. It does not ask whether the
// row failed, and with no failures only the opening lines appear.
void print_row_report(std::ostream& out, const program_verdict& verdict, const row_run& row)
{
    const tables::row& written = *row.row;
    out << wrapped(
        "  row " + written.name + (written.step_by_step ? ", answered step by step" : "") + " (" +
            kind_of(row) + "), input " + shown_input(row) +
            (written.output_path.empty() ? "" : ", standard output to " + written.output_path) +
            (row.under_the_sanitizers ? ", by the build with the sanitizers" : ""),
        "    ");
    for (const judge::failure& failure : row.result.failures) {
        // A failure's report can have several lines, and each is indented on its own to stay under
        // its program.
        std::istringstream lines(failure.report);
        std::string line;
        while (std::getline(lines, line)) {
            out << "  " << line << "\n";
        }
    }
    const auto given_up = std::count_if(verdict.rows.begin(),
                                        verdict.rows.end(),
                                        [](const row_run& each) { return each.given_up; });
    // The rows given up are mentioned only when this row is the one that did not end, since that
    // explains why they were skipped.
    if (row.result.did_not_end() && given_up > 0) {
        out << "  "
            << (given_up == 1 ? "its other row was"
                              : "its other " + std::to_string(given_up) + " rows were")
            << " not run\n";
    }
}

// Joins the briefs even where a failure names a change, unlike change_of, so the text suits the
// reader but is not used to group rows.
std::string briefly(const judge::outcome& result)
{
    std::string text;
    for (const judge::failure& failure : result.failures) {
        text += (text.empty() ? "" : "; ") + failure.brief;
    }
    return text;
}

// The output path is part of the label because it tells the reader which setting the row was run
// with.
std::string with_setting(const row_run& row)
{
    const std::string& path = row.row->output_path;
    return row.row->name + (path.empty() ? "" : " (standard output to " + path + ")");
}

// The program's choice rows that differ, a line for each way they differ: the first row's brief
// difference, whole however long, since a cut would leave out what the choice was; then the
// other rows that differ in the same way. A difference that the deciding row shows is not
// repeated.
std::string choice_lines(const program_verdict& verdict)
{
    // A vector searched from the front, not a map, keeps the ways in the order in which the rows
    // first show them. It holds pointers into verdict.rows, which stay good because the verdict is
    // not changed here.
    std::vector<std::pair<std::string, std::vector<const row_run*>>> ways;
    for (const row_run& row : verdict.rows) {
        if (row.required() || !differs(row)) {
            continue;
        }
        const std::string change = change_of(row.result);
        const auto way = std::find_if(
            ways.begin(), ways.end(), [&](const auto& each) { return each.first == change; });
        if (way == ways.end()) {
            ways.push_back({change, {&row}});
        } else {
            way->second.push_back(&row);
        }
    }
    // This is null when no row stands behind the verdict, so both uses below allow for that.
    const row_run* deciding = verdict.deciding_row();
    std::string lines;
    for (const auto& [change, rows] : ways) {
        const row_run& first = *rows.front();
        std::string what = briefly(first.result);
        // The deciding row can itself be one of our choices. It is tested first because its change
        // also equals its own, and the second branch would then send the reader to the very row
        // being described.
        if (deciding == &first) {
            what = "the difference shown above";
        } else if (deciding != nullptr && change == change_of(deciding->result)) {
            what = "the same difference as the row " + deciding->row->name + " above";
        }
        lines += "  " + verdict.program + ", " + with_setting(first) + ": " + what + "\n";
        std::vector<std::string> others;
        // Starts at 1, since the first row already has the line above.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            others.push_back(with_setting(*rows[i]));
        }
        if (!others.empty()) {
            lines += wrapped("    and the same in " + listed(others), "    ");
        }
    }
    // Rows that were not run have no difference to group, so they get one line with their number
    // and the row that stopped the program.
    if (verdict.choices_not_run > 0) {
        lines += fitted("  " + verdict.program + ": " + std::to_string(verdict.choices_not_run) +
                        " not run, since it did not end on the row " + verdict.hung_on) +
                 "\n";
    }
    return lines;
}

} // namespace

void print_details(std::ostream& out, const std::vector<program_verdict>& verdicts)
{
    bool heading = false;
    for (const program_verdict& verdict : verdicts) {
        const row_run* row = verdict.deciding_row();
        const bool compile_error = verdict.kind == verdict_kind::does_not_compile;
        // A program is left out when it has no deciding row, no compile error and no note, for
        // then there is nothing to explain.
        if (row == nullptr && !compile_error && verdict.build.note.empty()) {
            continue;
        }
        // The heading waits for the first program with something to tell, so a report without any
        // prints neither heading nor legend.
        if (!heading) {
            out << "\nWhere each program that does not pass differs, on the row behind its "
                   "verdict\n("
                << text::legend << "):\n";
            heading = true;
        }
        out << "\n" << verdict.program << ": " << verdict.verdict << "\n";
        if (!verdict.crash_site.empty()) {
            out << "  at " << verdict.crash_site
                << ", where the row run again under the sanitizers puts it\n";
        }
        if (row != nullptr && !row->result.sanitizer_finding.empty()) {
            const judge::outcome& result = row->result;
            out << fitted("  " + result.sanitizer_finding +
                          (result.source_line.empty() ? "" : " at " + result.source_line))
                << "\n";
        }
        if (!verdict.build.note.empty()) {
            out << "  " << verdict.build.note << "\n";
        }
        if (compile_error) {
            out << "  " << verdict.build.compile_command << "\n";
            // The messages are split again so that each line gets the indent.
            std::istringstream lines(verdict.build.compiler_errors);
            std::string line;
            while (std::getline(lines, line)) {
                out << "  " << line << "\n";
            }
        }
        if (row != nullptr) {
            print_row_report(out, verdict, *row);
            // Comes after the row's own report, because "the same difference" refers to what was
            // just printed.
            print_shared(out, verdict, *row);
        }
    }
}

void print_choices(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict)
{
    // The lines are gathered before anything is written, so that the heading appears only when
    // some program has a line. Choices that were not run are enough for that, even with none
    // differing.
    std::string lines;
    for (const program_verdict& verdict : verdicts) {
        lines += choice_lines(verdict);
    }
    if (lines.empty()) {
        return;
    }
    out << "\nWhere programs differ from our choices, a line for each way"
        << (strict ? " (counted, with --strict):\n" : " (not counted; --strict counts them):\n")
        << lines;
}

void print_report(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                  std::chrono::milliseconds took, bool list_choices)
{
    print_table(out, verdicts);
    out << "\n";
    print_summary(out, verdicts, strict, took);
    print_details(out, verdicts);
    if (list_choices) {
        print_choices(out, verdicts, strict);
        // With the full list printed, the closing hint about --choices is left out.
        return;
    }
    // Only rows that differ are added up here: if choices were merely not run, the sum is 0 and no
    // hint is printed.
    const int differing = std::accumulate(
        verdicts.begin(), verdicts.end(), 0, [](int sum, const program_verdict& verdict) {
            return sum + verdict.choices_differing;
        });
    if (differing > 0) {
        out << "\nOur choices differ on " << differing << " row" << (differing == 1 ? "" : "s")
            << (strict ? " (counted, with --strict)" : " (not counted)")
            << ": --choices lists them.\n";
    }
}

// An empty list gives true, since no program in it fails to pass.
bool all_pass(const std::vector<program_verdict>& verdicts)
{
    return std::all_of(verdicts.begin(), verdicts.end(), passes);
}

} // namespace check
