/*
 * Turns the verdicts on one student's programs into text: a table, a sentence that sums it up,
 * what went wrong on the row behind each verdict, and the ways the open rows differ. print_report
 * runs print_overview and then print_findings; the terminal's report calls the two apart, and a
 * class's report uses the details and choices without the table. The details have to come before
 * the choices, whose lines point back to a difference shown "above". The functions keep nothing
 * between calls: verdicts are read, text goes to the stream given, and each caller passes the
 * width, which report_width finds for a terminal.
 */
#include "reports/terminal/student_report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace check {

namespace {

// The verdict column starts at this width and grows with the longest verdict, so that tables of
// short verdicts line up alike.
constexpr std::size_t narrowest_verdict_column = 21;
// How much of a row's input its report shows.
constexpr std::size_t input_shown = 160;

// A width from the terminal or from COLUMNS passes through here, so the subtractions of an indent
// further down (width - 2, width - 4) start from no less than narrowest_width.
std::size_t within_bounds(std::size_t width)
{
    return std::clamp(width, narrowest_width, widest_width);
}

// The text's lines, each a program's or a compiler's, indented and within the width.
std::string folded_lines(std::string_view text, std::string_view indent, std::size_t width,
                         std::string_view continuation = "    ")
{
    std::string shown;
    std::istringstream lines{std::string(text)};
    std::string line;
    // getline gives no extra empty line for a newline at the end of the text, while an empty line
    // in the middle is kept. For a line that is empty or all spaces find_first_not_of gives npos,
    // which the min turns into the line's size.
    while (std::getline(lines, line)) {
        // A line wrapped goes on under its own indent, and further in.
        const std::size_t own = std::min(line.find_first_not_of(' '), line.size());
        // With an indent of two, a line that starts with four spaces and the usual continuation of
        // four, the first piece starts its text at column 6 and the later ones at column 10, so a
        // wrapped line of code is not taken for two.
        shown +=
            text::folded(std::string(indent) + line,
                         width,
                         std::string(indent) + line.substr(0, own) + std::string(continuation));
    }
    return shown;
}

std::string required_column(const program_verdict& verdict)
{
    return std::to_string(verdict.required_passed) + "/" + std::to_string(verdict.required_rows);
}

std::string choices_column(const program_verdict& verdict)
{
    // Without a build no open row could run, and a 0 here would read as if none differed.
    if (!verdict.built()) {
        return "-";
    }
    std::string shown = std::to_string(verdict.choices_differing);
    // Rows not run are told apart from rows that agree: 2 that differ and 3 not run give "2 (+3
    // not run)".
    if (verdict.choices_not_run > 0) {
        shown += " (+" + std::to_string(verdict.choices_not_run) + " not run)";
    }
    return shown;
}

// Why the open rows count, where they do, in a few words.
std::string counted(open_rows_counted why)
{
    return why == open_rows_counted::with_strict ? "counted with --strict"
                                                 : "counted for our own programs";
}

std::string kind_of(const row_run& row, bool strict, open_rows_counted why)
{
    // The order of the tests matters: a required row is named so whatever else holds, and a row
    // whose ending is required is named so even under strict. The reason why is used in the strict
    // case alone.
    return row.required() ? "required"
           : row.ending_required()
               ? "the description leaves the text open but requires that the program end"
           : strict ? "open row, " + counted(why)
                    : "open row";
}

// The row's input within room columns: whole where it fits, else as much of its start as fits,
// then its size.
std::string shown_input(const row_run& row, std::size_t room)
{
    const std::string input = row.row->input();
    if (input.empty()) {
        return "nothing";
    }
    const std::string whole = "\"" + text::escaped(input) + "\"";
    // Two limits hold at once: the raw input's size in bytes, and the columns of its escaped form
    // with the quotes, which can be several times longer where many bytes need an escape.
    if (input.size() <= input_shown && whole.size() <= room) {
        return whole;
    }
    // The size is made first, since its own length decides how much of the input fits. For 200
    // bytes and a room of 76, " (200 bytes in all)" takes 19 columns, the quotes and the ellipsis
    // 3, and 54 are left for the start of the input.
    const std::string size = " (" + std::to_string(input.size()) + " bytes in all)";
    // Escaped, the input is ASCII, a column a byte; the quotes and the ellipsis take three.
    const std::size_t most = room > size.size() + 3 ? room - size.size() - 3 : 0;
    std::string start;
    // Each byte is escaped by itself and added whole or not at all, so that the cut never falls
    // inside an escape. Where most is 0 the start stays empty, and the line shows the quotes, the
    // ellipsis and the size.
    for (std::size_t i = 0; i < input.size() && i < input_shown; ++i) {
        const std::string next = text::escaped(input.substr(i, 1));
        if (start.size() + next.size() > most) {
            break;
        }
        start += next;
    }
    return "\"" + start + "\"" + std::string(text::ellipsis) + size;
}

// A line of the report within the width: wrapped at its spaces, continuation before each later
// line, a word wider than the width cut.
std::string within(std::string_view line, std::size_t width, std::string_view continuation)
{
    return text::folded(line, width, continuation);
}

// The table, with a column of the open rows that differ where they count or are listed.
void print_table(std::ostream& out, const std::vector<program_verdict>& verdicts,
                 bool open_rows_shown, std::size_t width)
{
    std::size_t program_column = 10;
    std::size_t verdict_column = narrowest_verdict_column;
    // Both columns are sized over all the verdicts before a line is printed, with two spaces after
    // the longest entry, so that the heading and the rows share the same stops.
    for (const program_verdict& verdict : verdicts) {
        program_column = std::max(program_column, verdict.program.size() + 2);
        verdict_column = std::max(verdict_column, verdict.verdict.size() + 2);
    }
    char line[256];
    // snprintf ends the line within the buffer however long the names are, and cut_to then brings
    // it within the width. The strings behind the c_str() calls are temporaries that live until
    // the end of this statement, so the call must not be split up to keep the pointers for later.
    std::snprintf(line,
                  sizeof line,
                  "%s%s%9s%s",
                  text::padded("program", program_column).c_str(),
                  text::padded("verdict", verdict_column).c_str(),
                  "required",
                  open_rows_shown ? "  open rows differing" : "");
    out << text::cut_to(line, width) << "\n";
    for (const program_verdict& verdict : verdicts) {
        // The two spaces match those before the heading's last column. Where the column is left
        // out this is empty, and the line ends after the required rows.
        const std::string open_rows = open_rows_shown ? "  " + choices_column(verdict) : "";
        std::snprintf(line,
                      sizeof line,
                      "%s%s%9s%s",
                      text::padded(verdict.program, program_column).c_str(),
                      text::padded(verdict.verdict, verdict_column).c_str(),
                      required_column(verdict).c_str(),
                      open_rows.c_str());
        out << text::cut_to(line, width) << "\n";
    }
}

bool passes(const program_verdict& verdict)
{
    return verdict.kind == verdict_kind::passes;
}

// summary_of is kept apart from this because the terminal's report repeats that sentence alone at
// its end; the note on rows left out is printed here once.
void print_summary(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                   std::chrono::milliseconds took, std::size_t width, open_rows_counted why)
{
    out << text::wrapped(summary_of(verdicts, strict, took, why), width);
    const int left_out = std::accumulate(
        verdicts.begin(), verdicts.end(), 0, [](int sum, const program_verdict& verdict) {
            return sum + verdict.rows_left_out;
        });
    if (left_out > 0) {
        out << text::wrapped(std::to_string(left_out) + " row" + (left_out == 1 ? "" : "s") +
                                 " with a memory limit not run: a program built with "
                                 "AddressSanitizer cannot start under one.",
                             width);
    }
}

// What the run got wrong, without where: rows with the same change show the same difference. A
// failure that names no change stands for itself, by its brief.
std::string change_of(const judge::outcome& result)
{
    // The text serves as a key: print_shared and choice_lines take two rows to differ in the same
    // way when these strings are equal. The order of the failures therefore counts, and a change
    // of wording here can split or join groups.
    std::string text;
    for (const judge::failure& failure : result.failures) {
        text +=
            (text.empty() ? "" : "; ") + (failure.change.empty() ? failure.brief : failure.change);
    }
    return text;
}

bool differs(const row_run& row)
{
    // A row that never ran does not count as differing, so it appears in no list of differences;
    // those rows are counted elsewhere as not run.
    return row.result.ran && !row.result.passed();
}

// "a", "a and b", "a, b and c"; three or more drawn rows one after the other as one,
// "drawn_2 to drawn_9".
std::string listed(const std::vector<std::string>& names)
{
    std::vector<std::string> items;
    for (std::size_t i = 0; i < names.size();) {
        // For a name that is not a drawn row's this is empty, and the loop below does not start.
        // For a drawn row the loop goes on while each next name has the next index; a name without
        // an index compares unequal and ends the run.
        const std::optional<unsigned> first = drawn_row_index(names[i]);
        std::size_t end = i + 1;
        while (first && end < names.size() &&
               drawn_row_index(names[end]) == *first + static_cast<unsigned>(end - i)) {
            ++end;
        }
        // Names with the indexes 2, 3 and 4 become one item, "first to last"; a run of only two is
        // listed name by name. As end starts at i + 1, the outer loop moves on by at least one
        // name each time.
        if (end - i >= 3) {
            items.push_back(names[i] + " to " + names[end - 1]);
        } else {
            items.insert(items.end(),
                         names.begin() + static_cast<std::ptrdiff_t>(i),
                         names.begin() + static_cast<std::ptrdiff_t>(end));
        }
        i = end;
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item takes no separator, the last of several takes " and ", and those between
        // take a comma. The first test must stay first, or a single item, which is also the last,
        // would start with " and ".
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

std::string rows_counted(std::size_t count, const std::string& what)
{
    // The count decides the plural: 1 gives "1 more required row", 2 gives "2 more required rows".
    return std::to_string(count) + " " + what + (count == 1 ? " row" : " rows");
}

// After the deciding row's report: the other required rows that differ in the same way, named
// instead of shown again, and those that differ otherwise.
void print_shared(std::ostream& out, const program_verdict& verdict, const row_run& deciding,
                  std::size_t width)
{
    const std::string change = change_of(deciding.result);
    std::vector<std::string> same;
    std::vector<std::string> otherwise;
    for (const row_run& row : verdict.rows) {
        // The deciding row is left out by its address, so deciding must be the element of
        // verdict.rows itself: a copy would be listed as sharing its own difference. Open rows are
        // passed over here, as choice_lines deals with them.
        if (&row != &deciding && row.required() && differs(row)) {
            (change_of(row.result) == change ? same : otherwise).push_back(row.row->name);
        }
    }
    if (!same.empty()) {
        out << text::wrapped("  the same difference in " +
                                 rows_counted(same.size(), "more required") + ": " + listed(same),
                             width,
                             "    ");
    }
    if (!otherwise.empty()) {
        out << text::wrapped("  " + rows_counted(otherwise.size(), "other required") +
                                 " differ otherwise: " + listed(otherwise),
                             width,
                             "    ");
    }
}

// A failure's report, indented by two spaces: a difference of texts drawn at the width.
std::string failure_report(const judge::failure& failure, std::size_t width)
{
    // The two columns of the indent come off the width before the texts are drawn, since a drawing
    // cannot be wrapped afterwards. The width is unsigned and so must be at least 2 here. A
    // failure without texts to draw falls back on its written report, folded line by line.
    if (failure.shown) {
        return text::indented(judge::texts_report(*failure.shown, width - 2), "  ");
    }
    return folded_lines(failure.report, "  ", width);
}

void print_row_report(std::ostream& out, const program_verdict& verdict, const row_run& row,
                      bool strict, std::size_t width, open_rows_counted why)
{
    const tables::row& written = *row.row;
    // Every word of the line fits after the indent of its later lines.
    out << text::wrapped(
        "  row " + written.name + (written.step_by_step ? ", answered step by step" : "") + " (" +
            kind_of(row, strict, why) + "), input " + shown_input(row, width - 4) +
            (written.output_path.empty() ? "" : ", standard output to " + written.output_path) +
            (row.under_the_sanitizers ? ", by the build with the sanitizers" : ""),
        width,
        "    ");
    for (const judge::failure& failure : row.result.failures) {
        out << failure_report(failure, width);
    }
    for (const std::string& hint : row.hints) {
        out << within("  " + hint, width, "    ");
    }
    // The rows given up are counted over the whole program, but mentioned only where this row did
    // not end, which is the reason they were not run.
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

std::string with_setting(const row_run& row)
{
    const std::string& path = row.row->output_path;
    return row.row->name + (path.empty() ? "" : " (standard output to " + path + ")");
}

// The program's choice rows that differ, a line for each way they differ: the first row's brief
// difference, whole however long, since a cut would leave out what the choice was; then the
// other rows that differ in the same way. A difference that the deciding row shows is not
// repeated.
std::string choice_lines(const program_verdict& verdict, std::size_t width)
{
    // A vector searched from the start, not a map, keeps the ways in the order in which their
    // first rows come. The pointers lead into verdict.rows, which outlives them as the caller's.
    std::vector<std::pair<std::string, std::vector<const row_run*>>> ways;
    for (const row_run& row : verdict.rows) {
        if (row.required() || !differs(row)) {
            continue;
        }
        const std::string change = change_of(row.result);
        const auto way = std::find_if(
            ways.begin(), ways.end(), [&](const auto& each) { return each.first == change; });
        if (way == ways.end()) {
            // A new way starts with its row, so no list of rows is empty and front() below has a
            // row to give. Rows A, B and C with the changes x, y and x make two ways: A with C,
            // then B.
            ways.push_back({change, {&row}});
        } else {
            way->second.push_back(&row);
        }
    }
    const row_run* deciding = verdict.deciding_row();
    std::string lines;
    for (const auto& [change, rows] : ways) {
        const row_run& first = *rows.front();
        std::string what = first.result.briefly();
        // The address is compared first: the deciding row can be an open row itself, and its
        // difference has then been printed in full. Otherwise a way with the deciding row's change
        // names that row. Both texts say "above", which holds because the details are printed
        // before the choices.
        if (deciding == &first) {
            what = "the difference shown above";
        } else if (deciding != nullptr && change == change_of(deciding->result)) {
            what = "the same difference as the row " + deciding->row->name + " above";
        }
        lines += text::wrapped(
            "  " + verdict.program + ", " + with_setting(first) + ": " + what, width, "    ");
        std::vector<std::string> others;
        // Starts at 1, as the first row already stands on the line before.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            others.push_back(with_setting(*rows[i]));
        }
        if (!others.empty()) {
            lines += text::wrapped("    and the same in " + listed(others), width, "    ");
        }
    }
    // This line does not depend on the ways: a program that hung can have open rows not run and
    // none that differ.
    if (verdict.choices_not_run > 0) {
        lines +=
            text::wrapped("  " + verdict.program + ": " + std::to_string(verdict.choices_not_run) +
                              " not run, since it did not end on the row " + verdict.hung_on,
                          width,
                          "    ");
    }
    return lines;
}

} // namespace

std::size_t report_width()
{
    winsize size{};
    // The terminal is asked only when standard output is one; output sent to a file or a pipe goes
    // on to COLUMNS. A terminal that does not know its size can report 0 columns, which also falls
    // through.
    if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0) {
        return within_bounds(size.ws_col);
    }
    const char* columns = std::getenv("COLUMNS");
    // An unset COLUMNS becomes an empty text, which from_chars refuses, so that it needs no test
    // of its own.
    const std::string_view given = columns != nullptr ? columns : "";
    std::size_t width = 0;
    const auto [end, failed] = std::from_chars(given.data(), given.data() + given.size(), width);
    // The whole value must be a number above 0: "80" is taken, while "80x" stops before its end,
    // "-5" is no unsigned number, and one too large gives an error. In those cases the usual width
    // is used.
    if (failed == std::errc() && end == given.data() + given.size() && width > 0) {
        return within_bounds(width);
    }
    return usual_width;
}

void print_details(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                   std::size_t width, open_rows_counted why)
{
    bool heading = false;
    for (const program_verdict& verdict : verdicts) {
        const row_run* row = verdict.deciding_row();
        const bool compile_error = verdict.kind == verdict_kind::does_not_compile;
        // A program has a section if a row decided its verdict, it did not compile, or its build
        // left a note. So row can still be null further down, and each use of it there is tested.
        if (row == nullptr && !compile_error && verdict.build.note.empty()) {
            continue;
        }
        // The heading waits for the first program that has something to show, so that nothing at
        // all is printed where no program has.
        if (!heading) {
            out << "\n"
                << text::wrapped(
                       "Where each program that does not pass differs, on the row behind its "
                       "verdict",
                       width)
                << text::wrapped("(" + std::string(text::legend) + "):", width, " ");
            heading = true;
        }
        out << "\n" << text::wrapped(verdict.program + ": " + verdict.verdict, width, "  ");
        if (!verdict.crash_site.empty()) {
            out << within("  at " + verdict.crash_site +
                              ", where the row run again under the sanitizers puts it",
                          width,
                          "    ");
        }
        if (row != nullptr && !row->result.sanitizer_finding.empty()) {
            const judge::outcome& result = row->result;
            out << within("  " + result.sanitizer_finding +
                              (result.source_line.empty() ? "" : " at " + result.source_line),
                          width,
                          "    ");
        }
        if (!verdict.build.note.empty()) {
            out << within("  " + verdict.build.note, width, "    ");
        }
        // A program that does not compile shows the command and the compiler's own lines, which
        // keep their indents by way of folded_lines.
        if (compile_error) {
            out << within("  " + verdict.build.compile_command, width, "    ");
            out << folded_lines(verdict.build.compiler_errors, "  ", width);
        }
        // The deciding row comes in full first, and print_shared then only names the other rows in
        // relation to it.
        if (row != nullptr) {
            print_row_report(out, verdict, *row, strict, width, why);
            print_shared(out, verdict, *row, width);
        }
    }
}

void print_choices(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                   std::size_t width, open_rows_counted why)
{
    // The lines are gathered before the heading is written, since only choice_lines can tell
    // whether a program has one.
    std::string lines;
    for (const program_verdict& verdict : verdicts) {
        lines += choice_lines(verdict, width);
    }
    if (lines.empty()) {
        return;
    }
    out << "\n"
        << text::wrapped(std::string("Where programs differ on the open rows") +
                             (strict ? " (" + counted(why) + ")" : ", which are not counted") +
                             ", a line for each way:",
                         width)
        << lines;
}

std::string summary_of(const std::vector<program_verdict>& verdicts, bool strict,
                       std::chrono::milliseconds took, open_rows_counted why)
{
    int required_passed = 0;
    int required_rows = 0;
    int choices_differing = 0;
    int choices = 0;
    for (const program_verdict& verdict : verdicts) {
        // Counts every row that is not required, run or not, so "differing: 1 of 5" can include
        // rows that were never run. The cast brings count_if's signed result to the int of the
        // other counts.
        choices += static_cast<int>(
            std::count_if(verdict.rows.begin(), verdict.rows.end(), [](const row_run& row) {
                return !row.required();
            }));
        required_passed += verdict.required_passed;
        required_rows += verdict.required_rows;
        choices_differing += verdict.choices_differing;
    }
    // count_if gives a std::ptrdiff_t, which %td below expects; the number that do not pass is
    // cast to the same type for that reason.
    const auto passing = std::count_if(verdicts.begin(), verdicts.end(), passes);
    char line[256];
    // Three programs of which one passes, in 4300 ms, give "3 programs checked in 4.3 s: 1 passes,
    // 2 do not." Each verb follows its own count. Only numbers go into the buffer, no names, so
    // its size is enough.
    std::snprintf(line,
                  sizeof line,
                  "%zu program%s checked in %.1f s: %td pass%s, %td do%s not. "
                  "Required rows passed: %d of %d",
                  verdicts.size(),
                  verdicts.size() == 1 ? "" : "s",
                  static_cast<double>(took.count()) / 1000.0,
                  passing,
                  passing == 1 ? "es" : "",
                  static_cast<std::ptrdiff_t>(verdicts.size()) - passing,
                  static_cast<std::ptrdiff_t>(verdicts.size()) - passing == 1 ? "es" : "",
                  required_passed,
                  required_rows);
    std::string summary = line;
    // The line has no full stop yet, so that this part can follow it after a semicolon; the stop
    // is added on return in both cases.
    if (strict) {
        summary += "; open rows (" + counted(why) +
                   ") differing: " + std::to_string(choices_differing) + " of " +
                   std::to_string(choices);
    }
    return summary + ".";
}

void print_overview(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                    std::chrono::milliseconds took, bool list_choices, std::size_t width,
                    open_rows_counted why)
{
    // The column of open rows is shown if they count or if they are to be listed; otherwise
    // print_findings mentions them in one line at the end.
    print_table(out, verdicts, strict || list_choices, width);
    out << "\n";
    print_summary(out, verdicts, strict, took, width, why);
}

void print_findings(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                    bool list_choices, std::size_t width, open_rows_counted why)
{
    print_details(out, verdicts, strict, width, why);
    // With the choices listed, the line below that points to --choices would be pointless, hence
    // the return.
    if (list_choices) {
        print_choices(out, verdicts, strict, width, why);
        return;
    }
    const int differing = std::accumulate(
        verdicts.begin(), verdicts.end(), 0, [](int sum, const program_verdict& verdict) {
            return sum + verdict.choices_differing;
        });
    // Counts the open rows that differ over all the programs, and says nothing where there are
    // none.
    if (differing > 0) {
        out << "\n"
            << text::wrapped(std::to_string(differing) + " open row" +
                                 (differing == 1 ? " differs" : "s differ") +
                                 (strict ? " (" + counted(why) + ")" : " (not counted)") +
                                 ": --choices lists them.",
                             width);
    }
}

void print_report(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                  std::chrono::milliseconds took, bool list_choices, std::size_t width,
                  open_rows_counted why)
{
    // The terminal's report makes these two calls itself, with the findings in a stream of their
    // own, to count their lines and decide whether to repeat the summary. A change of order here
    // should be made there too.
    print_overview(out, verdicts, strict, took, list_choices, width, why);
    print_findings(out, verdicts, strict, list_choices, width, why);
}

void print_hints(std::ostream& out, const student_verdicts& student, std::size_t width)
{
    for (const std::string& hint : student.hints) {
        // These hints are about the student as a whole and stand at the margin, unlike a row's
        // hints, which print_row_report indents under their row.
        out << within(hint, width, "  ");
    }
}

} // namespace check
