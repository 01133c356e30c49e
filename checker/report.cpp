#include "report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace check {

namespace {

// The widest line of the report, in columns.
constexpr std::size_t width = 100;
constexpr std::size_t verdict_column = 21;
// How much of a row's input its report shows.
constexpr std::size_t input_shown = 160;

using text::columns;

// The line cut to the report's width.
std::string fitted(const std::string& line)
{
    return text::cut_to(line, width);
}

std::string padded(const std::string& text, std::size_t to)
{
    const std::size_t used = columns(text);
    return text + std::string(used < to ? to - used : 1, ' ');
}

std::string required_column(const program_verdict& verdict)
{
    return std::to_string(verdict.required_passed) + "/" + std::to_string(verdict.required_rows);
}

std::string choices_column(const program_verdict& verdict)
{
    if (verdict.kind == verdict_kind::missing || verdict.kind == verdict_kind::does_not_compile) {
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
    return "\"" + text::escaped(input.substr(0, input_shown)) + "\"" + std::string(text::ellipsis) +
           " (" + std::to_string(input.size()) + " bytes in all)";
}

void print_table(std::ostream& out, const std::vector<program_verdict>& verdicts)
{
    std::size_t program_column = 10;
    for (const program_verdict& verdict : verdicts) {
        program_column = std::max(program_column, verdict.program.size() + 2);
    }
    char line[256];
    std::snprintf(line,
                  sizeof line,
                  "%s%s%9s  %s",
                  padded("program", program_column).c_str(),
                  padded("verdict", verdict_column).c_str(),
                  "required",
                  "choices differing");
    out << line << "\n";
    for (const program_verdict& verdict : verdicts) {
        std::snprintf(line,
                      sizeof line,
                      "%s%s%9s  %s",
                      padded(verdict.program, program_column).c_str(),
                      padded(verdict.verdict, verdict_column).c_str(),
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
    std::istringstream words(line);
    std::string word;
    std::string wrapped;
    while (words >> word) {
        if (!wrapped.empty() && columns(wrapped) + 1 + columns(word) > width) {
            out << wrapped << "\n";
            wrapped.clear();
        }
        wrapped += (wrapped.empty() ? "" : " ") + word;
    }
    out << wrapped << "\n";
    if (left_out > 0) {
        out << left_out << " row" << (left_out == 1 ? "" : "s")
            << " with a memory limit not run: a program built with AddressSanitizer cannot start "
               "under one.\n";
    }
}

void print_row_report(std::ostream& out, const program_verdict& verdict, const row_run& row)
{
    const tables::row& written = *row.row;
    out << "  row " << written.name << (written.step_by_step ? ", answered step by step" : "")
        << " (" << kind_of(row) << "), input " << shown_input(row)
        << (written.output_path.empty() ? "" : ", standard output to " + written.output_path)
        << "\n";
    for (const judge::failure& failure : row.result.failures) {
        std::istringstream lines(failure.report);
        std::string line;
        while (std::getline(lines, line)) {
            out << "  " << line << "\n";
        }
    }
    const auto given_up = std::count_if(verdict.rows.begin(),
                                        verdict.rows.end(),
                                        [](const row_run& each) { return each.given_up; });
    if (row.result.did_not_end() && given_up > 0) {
        out << "  "
            << (given_up == 1 ? "its other row was"
                              : "its other " + std::to_string(given_up) + " rows were")
            << " not run\n";
    }
}

void print_details(std::ostream& out, const std::vector<program_verdict>& verdicts)
{
    bool heading = false;
    for (const program_verdict& verdict : verdicts) {
        const row_run* row = verdict.deciding_row();
        const bool compile_error = verdict.kind == verdict_kind::does_not_compile;
        if (row == nullptr && !compile_error && verdict.build.note.empty()) {
            continue;
        }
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
        if (!verdict.build.note.empty()) {
            out << "  " << verdict.build.note << "\n";
        }
        if (compile_error) {
            out << "  " << verdict.build.compile_command << "\n";
            std::istringstream lines(verdict.build.compiler_errors);
            std::string line;
            while (std::getline(lines, line)) {
                out << "  " << line << "\n";
            }
        }
        if (row != nullptr) {
            print_row_report(out, verdict, *row);
        }
    }
}

std::string briefly(const judge::outcome& result)
{
    std::string text;
    for (const judge::failure& failure : result.failures) {
        text += (text.empty() ? "" : "; ") + failure.brief;
    }
    return text;
}

void print_choices(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict)
{
    std::vector<std::string> lines;
    for (const program_verdict& verdict : verdicts) {
        for (const row_run& row : verdict.rows) {
            if (!row.required() && row.result.ran && !row.result.passed()) {
                // Whole, however long: a cut would leave out what the choice was.
                const std::string& path = row.row->output_path;
                const std::string setting =
                    path.empty() ? "" : " (standard output to " + path + ")";
                lines.push_back("  " + verdict.program + ", " + row.row->name + setting + ": " +
                                briefly(row.result));
            }
        }
        if (verdict.choices_not_run > 0) {
            lines.push_back(fitted("  " + verdict.program + ": " +
                                   std::to_string(verdict.choices_not_run) +
                                   " not run, since it did not end on the row " + verdict.hung_on));
        }
    }
    if (lines.empty()) {
        return;
    }
    out << "\nWhere programs differ from our choices, a row each"
        << (strict ? " (counted, with --strict):\n" : " (not counted; --strict counts them):\n");
    for (const std::string& line : lines) {
        out << line << "\n";
    }
}

std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

void print_report(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                  std::chrono::milliseconds took)
{
    print_table(out, verdicts);
    out << "\n";
    print_summary(out, verdicts, strict, took);
    print_details(out, verdicts);
    print_choices(out, verdicts, strict);
}

std::string csv(const std::vector<program_verdict>& verdicts)
{
    std::ostringstream out;
    out << "program,verdict,required_passed,required_rows,choices_differing\n";
    for (const program_verdict& verdict : verdicts) {
        out << csv_field(verdict.program) << "," << csv_field(verdict.verdict) << ","
            << verdict.required_passed << "," << verdict.required_rows << ","
            << verdict.choices_differing << "\n";
    }
    return out.str();
}

bool all_pass(const std::vector<program_verdict>& verdicts)
{
    return std::all_of(verdicts.begin(), verdicts.end(), passes);
}

} // namespace check
