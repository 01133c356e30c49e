/*
 * Builds the class's check as one HTML page in a string, the grid first and then a section per
 * student. class_page works out the list of programs once and hands it to the grid and the
 * sections, because a program's position in it is part of the anchor that links a cell to its
 * details. Text from the results is escaped by html, or by name_of for names, before it goes
 * between tags or into an attribute. The details reuse the terminal report's print_details, shown
 * in a pre element.
 */
#include "reports/files/html.hpp"

#include "command_line/names.hpp"
#include "reports/terminal/grid.hpp"
#include "reports/terminal/student_report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace check {

namespace {

// The classes of the coloured cells, such as wrong_output or hangs, have to match what
// verdict_word returns, since mark, write_key and write_student use that word as the class. A word
// with no rule here shows without a colour.
constexpr std::string_view style = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; line-height: 1.35; }
h1 { font-size: 1.5em; margin: 0 0 0.3em; }
h2 { font-size: 1.25em; margin: 0 0 0.4em; }
h3 { font-size: 1em; margin: 1.2em 0 0.3em; font-family: monospace; }
table { border-collapse: collapse; }
th, td { border: 1px solid #c8c8c8; padding: 0.15em 0.45em; text-align: left; }
.grid thead th { vertical-align: bottom; background: #f2f2f2; }
.grid thead th.program { writing-mode: vertical-rl; transform: rotate(180deg);
  white-space: nowrap; font-family: monospace; font-weight: normal; padding: 0.4em 0.1em; }
.grid .score { text-align: right; font-family: monospace; }
.grid .failures { color: #555; }
.mark { font-family: monospace; font-weight: bold; text-align: center; min-width: 1.3em; }
.mark a { display: block; color: inherit; text-decoration: none; }
.mark a:hover { outline: 2px solid #2a5db0; }
.pass { background: #d6efd6; color: #1d5e1d; }
.wrong_output, .wrong_exit_status { background: #fde0c4; color: #8a4300; }
.hangs, .over_limit { background: #f3d2f0; color: #6d1f66; }
.crashes, .sanitizer_report { background: #f6c4c4; color: #8d0d0d; }
.does_not_compile { background: #ddd3f4; color: #3d2485; }
.misnamed { background: #fbf0a8; color: #6a5a00; }
.missing { background: #e4e4e4; color: #555; }
.key { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 0.3em 1.2em; }
.key .mark { display: inline-block; border: 1px solid #c8c8c8; }
.hints li, .legend { color: #555; }
pre { white-space: pre; overflow-x: auto; background: #f7f7f7; border: 1px solid #ddd;
  padding: 0.6em; font-size: 0.85em; }
.student { break-before: page; page-break-before: always; margin-top: 2.5em; }
.program:target h3, .student:target h2 { background: #fff4b8; }
@media print {
  body { margin: 0; }
  a { color: inherit; text-decoration: none; }
  .back { display: none; }
  .student { margin-top: 0; }
  .mark, .badge { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  pre { white-space: pre-wrap; overflow: visible; font-size: 8pt; break-inside: auto; }
}
)";

constexpr std::string_view replacement_character = "\xef\xbf\xbd";

// The text as HTML holds it, between tags or in a quoted attribute: the markup characters as
// references, and as U+FFFD every control character but the newline and the tab (a carriage
// return too, which a browser reads as a line break), a character that reorders the line, and a
// byte that is no part of UTF-8.
std::string html(std::string_view text)
{
    std::string escaped;
    while (!text.empty()) {
        const text::utf8_character next = text::first_character(text);
        // A length of 0 means that the bytes do not start a valid character. One byte is then
        // skipped, so that the loop moves on and ends.
        const std::size_t used = std::max<std::size_t>(next.length, 1);
        // For an invalid byte the switch is given U+FFFD instead of next.code, so it reaches the
        // default case and cannot match a markup character.
        switch (next.length == 0 ? U'\ufffd' : next.code) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        case '\n':
        case '\t': escaped += text.front(); break;
        default:
            if (next.length == 0 || text::is_control_or_reordering(next.code)) {
                escaped += replacement_character;
            } else {
                // The character's own bytes are copied, so valid UTF-8 passes unchanged: an e with
                // an acute accent stays its two bytes.
                escaped.append(text.substr(0, used));
            }
        }
        text.remove_prefix(used);
    }
    return escaped;
}

// A name as the terminal's report shows it, escaped for the page.
std::string name_of(std::string_view name)
{
    return html(shown_name(name));
}

// Anchors are made from positions and not from names, so two students with the same name get
// different ones, and no name needs escaping in an id. Position 0 gives student-1.
std::string student_anchor(std::size_t student)
{
    return "student-" + std::to_string(student + 1);
}

// The program's number is its place in the class's list, not among the student's own verdicts.
// Student 0 and program 2 give student-1-program-3, and a student who lacks a program has a gap in
// the numbers.
std::string program_anchor(std::size_t student, std::size_t program)
{
    return student_anchor(student) + "-program-" + std::to_string(program + 1);
}

// For a name that is not in the list this returns the list's size. The callers pass the list that
// the grid's columns come from, so that a link made here and one made from a column agree.
std::size_t index_of(const std::vector<std::string>& programs, const std::string& program)
{
    return static_cast<std::size_t>(std::find(programs.begin(), programs.end(), program) -
                                    programs.begin());
}

// A verdict's symbol in a cell of its colour, a link where it has one.
std::string mark(verdict_kind kind, const std::string& link, const std::string& title)
{
    const std::string symbol(1, grid_symbol(kind));
    const std::string shown =
        link.empty() ? html(symbol)
                     : "<a href=\"#" + link + "\" title=\"" + title + "\">" + html(symbol) + "</a>";
    return "<td class=\"mark " + std::string(verdict_word(kind)) + "\">" + shown + "</td>";
}

// The line is plain text, which class_page escapes. One student with two of three programs passing
// reads: 1 student, 3 programs checked: 2 pass, 1 do not.
std::string summary_of(const std::vector<student_verdicts>& students, bool strict)
{
    const tally counted = tally_of(students);
    return std::to_string(students.size()) + (students.size() == 1 ? " student, " : " students, ") +
           std::to_string(counted.programs) +
           " programs checked: " + std::to_string(counted.passing) + " pass, " +
           std::to_string(counted.programs - counted.passing) + " do not." +
           (strict ? " (--strict: the open rows count)" : "");
}

// The columns follow programs, and a student's verdicts are looked up by name, so their order and
// number may differ from student to student without shifting a cell.
void write_grid(std::ostream& out, const std::vector<student_verdicts>& students,
                const std::vector<std::string>& programs)
{
    out << "<table class=\"grid\">\n<thead><tr><th>student</th><th>score</th>";
    for (const std::string& program : programs) {
        out << "<th class=\"program\">" << name_of(program) << "</th>";
    }
    out << "<th>failures</th></tr></thead>\n<tbody>\n";
    for (std::size_t k = 0; k < students.size(); ++k) {
        const student_verdicts& each = students[k];
        out << "<tr><th><a href=\"#" << student_anchor(k) << "\">" << name_of(each.who.name)
            << "</a></th><td class=\"score\">" << score_of(each) << "</td>";
        for (std::size_t j = 0; j < programs.size(); ++j) {
            const auto found = std::find_if(
                each.verdicts.begin(), each.verdicts.end(), [&](const program_verdict& verdict) {
                    return verdict.program == programs[j];
                });
            // A program with no verdict for this student gets an empty cell without a link, since
            // the student's section has no anchor for it.
            if (found == each.verdicts.end()) {
                out << "<td class=\"mark\"></td>";
            } else {
                // The parts of the title are escaped here because mark puts it into the attribute
                // unchanged.
                out << mark(found->kind,
                            program_anchor(k, j),
                            name_of(each.who.name) + ", " + name_of(found->program) + ": " +
                                html(found->verdict));
            }
        }
        out << "<td class=\"failures\">" << html(failures_of(each)) << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// The key is drawn from grid_marks with the classes that the cells use, so its colours follow the
// grid's. The blank mark stands for the empty cell that write_grid leaves.
void write_key(std::ostream& out)
{
    out << "<ul class=\"key\">";
    for (const grid_mark& each : grid_marks) {
        out << "<li><span class=\"mark " << verdict_word(each.kind) << "\">"
            << html(std::string(1, each.symbol)) << "</span> " << html(each.words) << "</li>";
    }
    out << "<li><span class=\"mark\">&nbsp;</span> not checked</li>"
        << "<li>score: programs passing of programs checked</li></ul>\n";
}

// Where the program differs, as the terminal's report shows it, without the heading that the
// report prints once above all the programs' differences; empty for a program that passes.
std::string difference_of(const program_verdict& verdict, bool strict)
{
    // print_details writes to a stream and takes a list, so it is given a list of this one verdict
    // and its output is caught in a string.
    std::ostringstream out;
    print_details(out, {verdict}, strict, file_width);
    const std::string shown = out.str();
    // The program's own part starts after a blank line with its name and a colon. For a program
    // named sum, what comes before the line "sum:" is cut, and the 2 steps over the two newlines.
    // Where no such place is found the text is kept whole, which also covers the empty text.
    const std::size_t own = shown.find("\n\n" + verdict.program + ":");
    return own == std::string::npos ? shown : shown.substr(own + 2);
}

// A program that was not built shows a dash, as a 0 would read as if its open rows had been
// compared and agreed.
std::string open_rows_of(const program_verdict& verdict)
{
    return verdict.built() ? std::to_string(verdict.choices_differing) : "-";
}

// The div with its anchor is written for a passing program too, so that the links from the grid
// and from the student's table have a target.
void write_program(std::ostream& out, const program_verdict& verdict, const std::string& anchor,
                   bool strict)
{
    out << "<div class=\"program\" id=\"" << anchor << "\">\n<h3>" << name_of(verdict.program)
        << ": " << html(verdict.verdict) << "</h3>\n";
    const std::string difference = difference_of(verdict, strict);
    // The difference comes before the detail: the detail is shown where there is no difference to
    // print, and with neither the heading stands alone.
    if (!difference.empty()) {
        out << "<pre>" << html(difference) << "</pre>\n";
    } else if (!verdict.detail.empty()) {
        out << "<p>" << html(verdict.detail) << "</p>\n";
    }
    out << "</div>\n";
}

// Here k has to be the student's position in the results, as in write_grid, because the section's
// id and its programs' anchors are made from it.
void write_student(std::ostream& out, const student_verdicts& each, std::size_t k,
                   const std::vector<std::string>& programs, bool strict)
{
    out << "<section class=\"student\" id=\"" << student_anchor(k) << "\">\n<h2>"
        << name_of(each.who.name) << "</h2>\n<p>" << html(score_of(each))
        << " programs pass: " << html(failures_of(each)) << ".</p>\n";
    if (!each.hints.empty()) {
        out << "<ul class=\"hints\">";
        for (const std::string& hint : each.hints) {
            out << "<li>" << html(hint) << "</li>";
        }
        out << "</ul>\n";
    }
    out << "<table>\n<thead><tr><th>program</th><th>verdict</th><th>required rows "
           "passed</th><th>open rows differing</th></tr></thead>\n<tbody>\n";
    // The table and the blocks below it both go through the student's verdicts in their own order,
    // and index_of gives them the same anchor for a program.
    for (const program_verdict& verdict : each.verdicts) {
        out << "<tr><td><a href=\"#" << program_anchor(k, index_of(programs, verdict.program))
            << "\">" << name_of(verdict.program) << "</a></td><td class=\"badge "
            << verdict_word(verdict.kind) << "\">" << html(verdict.verdict) << "</td><td>"
            << verdict.required_passed << "/" << verdict.required_rows << "</td><td>"
            << open_rows_of(verdict) << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n<p class=\"legend\">In the differences: " << html(text::legend)
        << ".</p>\n";
    for (const program_verdict& verdict : each.verdicts) {
        write_program(out, verdict, program_anchor(k, index_of(programs, verdict.program)), strict);
    }
    // This leads back to the section that class_page opens with the id grid. The style hides it in
    // print.
    out << "<p class=\"back\"><a href=\"#grid\">the class's grid</a></p>\n</section>\n";
}

// What the check says of the archives and exports given, then the folders of the class that are
// not students, and why.
void write_not_checked(std::ostream& out, const check_results& results)
{
    // Returning early keeps an empty list off the page when there is nothing to tell.
    if (results.notes.empty() && results.not_checked.empty()) {
        return;
    }
    out << "<ul class=\"not-checked\">";
    for (const std::string& note : results.notes) {
        out << "<li>" << html(note) << "</li>";
    }
    for (const folder_not_checked& each : results.not_checked) {
        out << "<li>" << html(not_checked_line(each)) << "</li>";
    }
    out << "</ul>\n";
}

} // namespace

// The summary is made once and used for the title and the first paragraph. The style goes in
// unescaped, as it is a constant of this code and its CSS has to reach the browser as written.
std::string class_page(const check_results& results)
{
    const std::vector<student_verdicts>& students = results.students;
    const bool strict = results.strict;
    const std::vector<std::string> programs = programs_checked(students);
    const std::string summary = summary_of(students, strict);
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<title>check: " << html(summary) << "</title>\n<style>" << style
        << "</style>\n</head>\n<body>\n<section id=\"grid\">\n<h1>The class's check</h1>\n<p>"
        << html(summary) << "</p>\n";
    write_not_checked(out, results);
    write_grid(out, students, programs);
    write_key(out);
    out << "</section>\n";
    // The sections run over the same students in the same order as the grid's lines, so position k
    // gives the same anchor in both.
    for (std::size_t k = 0; k < students.size(); ++k) {
        write_student(out, students[k], k, programs, strict);
    }
    out << "</body>\n</html>\n";
    return out.str();
}

} // namespace check
