#include "reports/files/student_files.hpp"

#include "command_line/names.hpp"
#include "reports/files/csv.hpp"
#include "reports/terminal/student_report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace check {

namespace {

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

// A file name for each student, unique when case is ignored: the stem, then -2, -3, ... Each
// stem remembers the next suffix to try, so that many students of one name cost no more than
// many of different names.
std::vector<std::string> report_file_names(const std::vector<student_verdicts>& students)
{
    std::vector<std::string> files;
    std::set<std::string> taken;
    std::map<std::string, int> next_suffix;
    for (const student_verdicts& each : students) {
        const std::string stem = file_stem(each.who.name);
        std::string file = stem + ".txt";
        int& suffix = next_suffix.try_emplace(text::lowered(stem), 2).first->second;
        while (taken.contains(text::lowered(file))) {
            file = stem + "-" + std::to_string(suffix++) + ".txt";
        }
        taken.insert(text::lowered(file));
        files.push_back(file);
    }
    return files;
}

std::string index_of(const std::vector<student_verdicts>& students,
                     const std::vector<std::string>& files)
{
    std::string index = "file,student\n";
    for (std::size_t i = 0; i < students.size() && i < files.size(); ++i) {
        index += csv_field(files[i]) + "," + csv_field(shown_name(students[i].who.name)) + "\n";
    }
    return index;
}

std::string report_of(const student_verdicts& student, const check_results& results)
{
    std::ostringstream report;
    report << shown_name(student.who.name) << "\n\n";
    print_hints(report, student, file_width);
    if (!student.hints.empty()) {
        report << "\n";
    }
    print_report(
        report, student.verdicts, results.strict, results.took, results.list_choices, file_width);
    if (const std::string drawn = drawn_line(results.drawn); !drawn.empty()) {
        report << "\n" << text::wrapped(drawn, file_width);
    }
    return text::harmless(report.view());
}

// A student's folder's name as a folder of the zip: a byte that would lead elsewhere, act on a
// terminal or is not UTF-8 an underscore; "student" for a name that is nothing but dots.
std::string zip_folder_of(const student& who)
{
    const std::string name = who.folder.filename().string().substr(0, longest_file_stem * 2);
    std::string folder;
    for (std::string_view rest = name; !rest.empty();) {
        const text::utf8_character next = text::first_character(rest);
        const std::size_t used = std::max<std::size_t>(next.length, 1);
        const bool plain = next.length > 0 && !text::is_control_or_reordering(next.code) &&
                           next.code != '/' && next.code != '\\';
        folder += plain ? std::string(rest.substr(0, used)) : "_";
        rest.remove_prefix(used);
    }
    return folder.find_first_not_of('.') == std::string::npos ? "student" : folder;
}

} // namespace

bool reports_zipped(const std::filesystem::path& out)
{
    return text::lowered(out.filename().string()).ends_with(".zip");
}

std::vector<zipped_file> zipped_reports(const check_results& results)
{
    std::vector<zipped_file> zipped;
    std::set<std::string> taken;
    for (const student_verdicts& each : results.students) {
        const std::string folder = zip_folder_of(each.who);
        std::string name = folder;
        for (int suffix = 2; taken.contains(text::lowered(name)); ++suffix) {
            name = folder + "-" + std::to_string(suffix);
        }
        taken.insert(text::lowered(name));
        zipped.push_back({name + "/" + std::string(zipped_report_name), report_of(each, results)});
    }
    return zipped;
}

std::vector<report_file> student_reports(const check_results& results)
{
    const std::vector<std::string> files = report_file_names(results.students);
    std::vector<report_file> reports;
    for (std::size_t i = 0; i < results.students.size(); ++i) {
        reports.push_back({files[i], report_of(results.students[i], results)});
    }
    reports.push_back({std::string(report_index_name), index_of(results.students, files)});
    return reports;
}

} // namespace check
