/*
 * Boils students' verdicts down to the counts and short texts that reports print, and puts
 * students in order. One predicate, passes, decides what counts as a pass for both all_pass
 * overloads, for tally_of and for score_of, so a class total and a student's fraction cannot
 * disagree. failures_of instead walks failures_in_order and takes its words from failure_words.
 * Nothing is kept between calls, and only sort_by_folder changes what it is given.
 */
#include "results/record.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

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

// The words are singular; failures_of adds the plural. A new kind needs its words here and a place
// in failures_in_order too: a kind left out of that table is never counted, and a student who
// fails only that way would read "all pass".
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

bool passes(const program_verdict& verdict)
{
    return verdict.kind == verdict_kind::passes;
}

std::size_t passing_of(const std::vector<program_verdict>& verdicts)
{
    return static_cast<std::size_t>(std::count_if(verdicts.begin(), verdicts.end(), passes));
}

} // namespace

// True of an empty list, as std::all_of is: a student with no verdicts does not make the class
// fail, though failures_of says "nothing checked" of the same student.
bool all_pass(const std::vector<program_verdict>& verdicts)
{
    return std::all_of(verdicts.begin(), verdicts.end(), passes);
}

bool all_pass(const check_results& results)
{
    return std::all_of(results.students.begin(),
                       results.students.end(),
                       [](const student_verdicts& each) { return all_pass(each.verdicts); });
}

// Sums over students, not over distinct programs: scores of 3/5 and 2/2 give 7 programs, 5
// passing.
tally tally_of(const std::vector<student_verdicts>& students)
{
    tally counted;
    for (const student_verdicts& each : students) {
        counted.programs += each.verdicts.size();
        counted.passing += passing_of(each.verdicts);
    }
    return counted;
}

std::vector<std::string> programs_checked(const std::vector<student_verdicts>& students)
{
    // A linear search rather than a set, which would lose the order of first sight: a student with
    // a, b and then one with b, c give a, b, c.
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
    return std::to_string(passing_of(student.verdicts)) + "/" +
           std::to_string(student.verdicts.size());
}

std::string failures_of(const student_verdicts& student)
{
    std::vector<std::string> counted;
    for (const verdict_kind kind : failures_in_order) {
        const auto count =
            std::count_if(student.verdicts.begin(),
                          student.verdicts.end(),
                          [&](const program_verdict& verdict) { return verdict.kind == kind; });
        if (count > 0) {
            // Only the kinds whose words are countable nouns take an s: "2 hangs", but "2 wrong
            // output" and "2 over a limit".
            const bool plural =
                count > 1 && (kind == verdict_kind::hangs || kind == verdict_kind::crashes ||
                              kind == verdict_kind::sanitizer_report);
            counted.push_back(std::to_string(count) + " " + std::string(failure_words(kind)) +
                              (plural ? "s" : ""));
        }
    }
    // Has to come before the test of counted, which is empty here too and would give "all pass".
    if (student.verdicts.empty()) {
        return "nothing checked";
    }
    return counted.empty() ? "all pass" : text::joined(counted, ", ");
}

std::string drawn_line(const drawn_rows& drawn)
{
    if (drawn.rows->empty()) {
        return "";
    }
    const std::string seed = std::to_string(drawn.seed);
    return "Seed " + seed + " drew " + std::to_string(drawn.per_program) +
           " rows a program: --seed " + seed + " draws them again.";
}

std::string exact_seconds(std::chrono::milliseconds took)
{
    char shown[32];
    // Dividing by a double keeps the fraction: 7 ms gives "0.007". The longest 64-bit count needs
    // 16 digits, a sign, the point, three decimals and the final null, which 32 bytes hold.
    std::snprintf(shown, sizeof shown, "%.3f", static_cast<double>(took.count()) / 1000.0);
    return shown;
}

// Pairs compare the parent folder first and the name only within it, so a/zed comes before b/ann.
// Students equal in both keep the order they came in.
void sort_by_folder(std::vector<student_verdicts>& students)
{
    std::stable_sort(students.begin(),
                     students.end(),
                     [](const student_verdicts& one, const student_verdicts& other) {
                         return std::pair(one.who.folder.parent_path(), one.who.name) <
                                std::pair(other.who.folder.parent_path(), other.who.name);
                     });
}

} // namespace check
