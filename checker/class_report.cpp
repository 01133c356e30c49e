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

void junit_cases(std::ostream& out, const std::string& suite, const program_verdict& verdict,
                 bool strict, int& failures)
{
    if (verdict.kind == verdict_kind::missing || verdict.kind == verdict_kind::does_not_compile) {
        ++failures;
        out << "    <testcase classname=\"" << xml_attribute(suite) << "\" name=\"build\">"
            << "<failure message=\"" << xml_attribute(verdict.verdict) << "\">"
            << xml_text(verdict.build.note + verdict.build.compile_command + "\n" +
                        verdict.build.compiler_errors)
            << "</failure></testcase>\n";
        return;
    }
    for (const row_run& row : verdict.rows) {
        out << "    <testcase classname=\"" << xml_attribute(suite) << "\" name=\""
            << xml_attribute(row.row->name) << "\" time=\"" << row.result.wall_time.count() / 1000.0
            << "\">";
        const bool counted =
            strict || row.required() || (row.ending_required() && row.result.ended_badly());
        if (!row.result.ran) {
            out << "<skipped message=\"" << xml_attribute(row.result.not_run_because) << "\"/>";
        } else if (!row.result.passed() && counted) {
            ++failures;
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
    std::size_t name_column = 8;
    for (const student_verdicts& each : students) {
        names.push_back(shown_name(each.who.name));
        name_column = std::max(name_column, text::columns(names.back()) + 2);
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
        for (std::size_t k = 0; k < students.size(); ++k) {
            const student_verdicts& each = students[k];
            std::string line = text::padded(text::cut_to(names[k], name_column - 2), name_column);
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
    print_wrapped(out, std::vector<std::string>(legend.begin(), legend.end()), "key:", width);
    std::vector<std::string> numbered;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        numbered.push_back(std::to_string(i + 1) + " " + programs[i]);
    }
    print_wrapped(out, numbered, "programs:", width);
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
            suites << "  <testsuite name=\"" << xml_attribute(suite) << "\" tests=\"" << tests
                   << "\" failures=\"" << failures << "\">\n"
                   << cases.str() << "  </testsuite>\n";
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"check\" tests=\"" +
           std::to_string(all_tests) + "\" failures=\"" + std::to_string(all_failures) + "\">\n" +
           suites.str() + "</testsuites>\n";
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
