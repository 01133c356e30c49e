#include "class_report.hpp"

#include "names.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace check {

namespace {

// The failures in a student's line, most telling first.
constexpr std::array<verdict_kind, 9> failures_in_order = {verdict_kind::hangs,
                                                           verdict_kind::over_a_limit,
                                                           verdict_kind::crashes,
                                                           verdict_kind::sanitizer_report,
                                                           verdict_kind::wrong_output,
                                                           verdict_kind::wrong_exit_status,
                                                           verdict_kind::does_not_compile,
                                                           verdict_kind::misnamed,
                                                           verdict_kind::missing};

std::string_view failure_words(verdict_kind kind)
{
    switch (kind) {
    case verdict_kind::hangs: return "hang";
    case verdict_kind::over_a_limit: return "over a limit";
    case verdict_kind::crashes: return "crash";
    case verdict_kind::sanitizer_report: return "sanitizer report";
    case verdict_kind::wrong_output: return "wrong output";
    case verdict_kind::wrong_exit_status: return "wrong exit status";
    case verdict_kind::does_not_compile: return "not compiling";
    case verdict_kind::misnamed: return "misnamed";
    case verdict_kind::missing: return "missing";
    case verdict_kind::passes: return "";
    }
    return "";
}

// The grid's key, as words to wrap.
std::vector<std::string> legend()
{
    std::vector<std::string> words;
    for (const grid_mark& mark : grid_marks) {
        words.push_back(std::string(1, mark.symbol) + " " + std::string(mark.words) + ",");
    }
    words.emplace_back("blank: not checked;");
    words.emplace_back("score: programs passing of programs checked");
    return words;
}

} // namespace

char grid_symbol(verdict_kind kind)
{
    const auto mark = std::find_if(grid_marks.begin(),
                                   grid_marks.end(),
                                   [&](const grid_mark& each) { return each.kind == kind; });
    return mark == grid_marks.end() ? '?' : mark->symbol;
}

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

std::string score_of(const student_verdicts& student)
{
    const auto passing = std::count_if(
        student.verdicts.begin(), student.verdicts.end(), [](const program_verdict& verdict) {
            return verdict.kind == verdict_kind::passes;
        });
    return std::to_string(passing) + "/" + std::to_string(student.verdicts.size());
}

// The student's failures counted by kind, most telling first: "1 crash, 2 wrong output".
std::string failures_of(const student_verdicts& student)
{
    std::vector<std::string> counted;
    for (const verdict_kind kind : failures_in_order) {
        const auto count =
            std::count_if(student.verdicts.begin(),
                          student.verdicts.end(),
                          [&](const program_verdict& verdict) { return verdict.kind == kind; });
        if (count > 0) {
            const bool plural =
                count > 1 && (kind == verdict_kind::hangs || kind == verdict_kind::crashes ||
                              kind == verdict_kind::sanitizer_report);
            counted.push_back(std::to_string(count) + " " + std::string(failure_words(kind)) +
                              (plural ? "s" : ""));
        }
    }
    return counted.empty() ? "all pass" : text::joined(counted, ", ");
}

namespace {

// Lines of words within the width, each after the first indented.
void print_wrapped(std::ostream& out, const std::vector<std::string>& words, std::string_view first,
                   std::size_t width)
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

std::string trimmed(std::string line)
{
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

// The grid's columns: the student's name, the score, then a cell per program; a program's name
// heads its cell from a line of its own above, so that a block of cells holds as many programs
// as have their names within the width after their cells.
struct grid_layout {
    std::size_t name_column = 0;
    std::size_t score_column = 0;
    std::size_t lead = 0; // where the first cell starts
};

constexpr std::size_t cell = 3;

grid_layout layout_of(const std::vector<std::string>& names,
                      const std::vector<student_verdicts>& students, std::size_t width)
{
    grid_layout layout;
    layout.name_column = std::string_view("student").size() + 2;
    for (const std::string& name : names) {
        layout.name_column = std::max(layout.name_column, text::columns(name) + 2);
    }
    layout.name_column = std::min(layout.name_column, std::max<std::size_t>(10, width / 4));
    layout.score_column = std::string_view("score").size();
    for (const student_verdicts& each : students) {
        layout.score_column = std::max(layout.score_column, score_of(each).size());
    }
    layout.lead = layout.name_column + layout.score_column + 2;
    return layout;
}

// The programs from first on that one block of the grid holds: at least one, and then as many
// as have their names within the width.
std::size_t block_end(const std::vector<std::string>& programs, std::size_t first, std::size_t lead,
                      std::size_t width)
{
    std::size_t last = first + 1;
    while (last < programs.size() &&
           lead + cell * (last - first) + programs[last].size() <= width) {
        ++last;
    }
    return last;
}

void print_block_heading(std::ostream& out, const std::vector<std::string>& programs,
                         std::size_t first, std::size_t last, const grid_layout& layout,
                         std::size_t width)
{
    std::string bars(layout.lead, ' ');
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t room = width > bars.size() ? width - bars.size() : 1;
        out << bars << text::cut_to(programs[i], std::max<std::size_t>(room, 1)) << "\n";
        bars += "|  ";
    }
    out << trimmed(text::padded("student", layout.name_column) +
                   std::string(layout.score_column - 5, ' ') + "score  " + bars.substr(layout.lead))
        << "\n";
}

std::string cells_of(const student_verdicts& student, const std::vector<std::string>& programs,
                     std::size_t first, std::size_t last)
{
    std::string cells;
    for (std::size_t i = first; i < last; ++i) {
        const auto found = std::find_if(
            student.verdicts.begin(), student.verdicts.end(), [&](const program_verdict& verdict) {
                return verdict.program == programs[i];
            });
        cells += (found == student.verdicts.end() ? ' ' : grid_symbol(found->kind));
        cells += std::string(cell - 1, ' ');
    }
    return cells;
}

// The character that a well-formed UTF-8 sequence at the start of text encodes, and the
// sequence's length; a length of 0 where the bytes start no such sequence (a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, a code past U+10FFFF).
struct utf8_character {
    char32_t code = 0;
    std::size_t length = 0;
};

utf8_character first_character(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead < 0xc2 || lead > 0xf4 || text.size() < length) {
        return {};
    }
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(i) & 0x3f);
    }
    constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return {};
    }
    return {code, length};
}

// The characters of XML 1.0 but the tab, the newline and the carriage return.
bool xml_character(char32_t code)
{
    return (code >= 0x20 && code <= 0xd7ff) || (code >= 0xe000 && code <= 0xfffd) ||
           code >= 0x10000;
}

constexpr std::string_view replacement_character = "\xef\xbf\xbd";

// The text as XML 1.0 holds it, in an attribute or between tags: the markup characters and the
// carriage return as references (a parser reads a bare carriage return as a newline), in an
// attribute the tab and the newline too (which a parser reads as spaces there), and what XML has
// no character for (a control character, U+FFFE, U+FFFF, bytes that are not UTF-8) as U+FFFD.
std::string xml_escaped(std::string_view text, bool attribute)
{
    std::string escaped;
    while (!text.empty()) {
        const utf8_character next = first_character(text);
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
            if (next.length > 0 && xml_character(next.code)) {
                escaped.append(text.substr(0, used));
            } else {
                escaped += replacement_character;
            }
        }
        text.remove_prefix(used);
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

// A CSV field as a spreadsheet reads it back: quoted where it holds a separator, a quote or a
// line break, and with a quote mark before a first character that would start a formula.
std::string csv_field(const std::string& field)
{
    constexpr std::string_view starts_a_formula = "=+-@\t\r";
    const std::string text =
        !field.empty() && starts_a_formula.find(field.front()) != std::string_view::npos
            ? "'" + field
            : field;
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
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

// Seconds with three decimals, as the CSV and the JUnit XML give a time.
std::string seconds(std::chrono::milliseconds took)
{
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3f", static_cast<double>(took.count()) / 1000.0);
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

bool built(const program_verdict& verdict)
{
    return verdict.kind != verdict_kind::missing && verdict.kind != verdict_kind::misnamed &&
           verdict.kind != verdict_kind::does_not_compile;
}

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
        << seconds(verdict.took) << "\">"
        << "<failure message=\"" << xml_attribute(message) << "\">" << xml_text(shown)
        << "</failure></testcase>\n";
}

void junit_cases(std::ostream& out, const std::string& suite, const program_verdict& verdict,
                 bool strict, junit_counts& counts)
{
    if (!built(verdict)) {
        junit_build_case(out, suite, verdict, counts);
        return;
    }
    for (const row_run& row : verdict.rows) {
        ++counts.tests;
        out << "    <testcase classname=\"" << xml_attribute(suite) << "\" name=\""
            << xml_attribute(row.row->name) << "\" time=\"" << seconds(row.result.wall_time)
            << "\">";
        const bool counted =
            strict || row.required() || (row.ending_required() && row.result.ended_badly());
        if (!row.result.ran) {
            ++counts.skipped;
            out << "<skipped message=\"" << xml_attribute(row.result.not_run_because) << "\"/>";
        } else if (!row.result.passed() && counted) {
            ++counts.failures;
            out << "<failure message=\"" << xml_attribute(brief_text(row.result)) << "\">"
                << xml_text(failure_text(row.result)) << "</failure>";
        } else if (!row.result.passed()) {
            out << "<system-out>"
                << xml_text("differs from our choice, not counted: " + brief_text(row.result))
                << "</system-out>";
        }
        out << "</testcase>\n";
    }
}

// The most of a student's name that a report's file name keeps, in bytes: with a suffix and
// .txt, well within the 255 bytes of a file name.
constexpr std::size_t longest_file_stem = 100;

// The student's name as a file name without its extension: a letter, a digit and _ as they are,
// - and . but at the start (where a shell's command would read it as an option, or hide the
// file), every other byte an underscore.
std::string file_stem(const std::string& student)
{
    std::string stem;
    for (const char c : student.substr(0, longest_file_stem)) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
                           ((c == '-' || c == '.') && !stem.empty());
        stem += plain ? c : '_';
    }
    return stem.empty() ? "student" : stem;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return text;
}

} // namespace

void print_grid(std::ostream& out, const std::vector<student_verdicts>& students, std::size_t width)
{
    const std::vector<std::string> programs = programs_checked(students);
    std::vector<std::string> names;
    for (const student_verdicts& each : students) {
        names.push_back(shown_name(each.who.name));
    }
    const grid_layout layout = layout_of(names, students, width);
    for (std::size_t first = 0; first < programs.size() || first == 0;) {
        const std::size_t last =
            programs.empty() ? 0 : block_end(programs, first, layout.lead, width);
        out << (first > 0 ? "\n" : "");
        print_block_heading(out, programs, first, last, layout, width);
        for (std::size_t k = 0; k < students.size(); ++k) {
            const student_verdicts& each = students[k];
            const std::string score = score_of(each);
            std::string line =
                text::padded(text::cut_to(names[k], layout.name_column - 2), layout.name_column) +
                std::string(layout.score_column - score.size(), ' ') + score + "  " +
                cells_of(each, programs, first, last);
            if (last == programs.size()) {
                line = text::cut_to(line + failures_of(each), width);
            }
            out << trimmed(line) << "\n";
        }
        if (last >= programs.size()) {
            break;
        }
        first = last;
    }
    out << "\n";
    print_wrapped(out, legend(), "key:", width);
}

std::string class_csv(const std::vector<student_verdicts>& students)
{
    std::ostringstream out;
    out << "student,program,verdict,detail,required_passed,required_rows,open_differing,seconds\n";
    for (const student_verdicts& each : students) {
        for (const program_verdict& verdict : each.verdicts) {
            out << csv_field(each.who.name) << "," << csv_field(verdict.program) << ","
                << verdict_word(verdict.kind) << "," << csv_field(verdict.detail) << ","
                << verdict.required_passed << "," << verdict.required_rows << ","
                << verdict.choices_differing << "," << seconds(verdict.took) << "\n";
        }
    }
    return out.str();
}

// The counts of the JUnit XML are of rows: every row of the program's table is a test case,
// required or a choice of ours; a failure is a row that fails where it counts toward the verdict
// (a required row, a choice's ending that is required, every row with --strict); skipped is a
// row not run (after a hang, or left out by how the program is built). The CSV counts rows
// apart: required_rows and required_passed are the rows that count as required, a choice whose
// ending is required among them, and open_differing the choices whose text differs from ours,
// whether or not they count. A program that is not built is one test case, its build.
std::string junit_xml(const std::vector<student_verdicts>& students, bool strict)
{
    std::ostringstream suites;
    junit_counts all;
    for (const student_verdicts& each : students) {
        for (const program_verdict& verdict : each.verdicts) {
            const std::string suite = each.who.name + "." + verdict.program;
            std::ostringstream cases;
            junit_counts counts;
            junit_cases(cases, suite, verdict, strict, counts);
            all.add(counts);
            all.took += verdict.took;
            suites << "  <testsuite name=\"" << xml_attribute(suite) << "\"" << counts.attributes()
                   << " time=\"" << seconds(verdict.took) << "\">\n"
                   << cases.str() << "  </testsuite>\n";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"check\"" +
           all.attributes() + " time=\"" + seconds(all.took) + "\">\n" + suites.str() +
           "</testsuites>\n";
}

std::vector<std::string> report_file_names(const std::vector<student_verdicts>& students)
{
    std::vector<std::string> files;
    std::set<std::string> taken;
    for (const student_verdicts& each : students) {
        const std::string stem = file_stem(each.who.name);
        std::string file = stem + ".txt";
        for (int suffix = 2; taken.contains(lower(file)); ++suffix) {
            file = stem + "-" + std::to_string(suffix) + ".txt";
        }
        taken.insert(lower(file));
        files.push_back(file);
    }
    return files;
}

std::string report_index(const std::vector<student_verdicts>& students,
                         const std::vector<std::string>& files)
{
    std::string index = "file,student\n";
    for (std::size_t i = 0; i < students.size() && i < files.size(); ++i) {
        index += csv_field(files[i]) + "," + csv_field(students[i].who.name) + "\n";
    }
    return index;
}

} // namespace check
