// The verdict on one program: its rows run against its build, required rows first.
#pragma once

#include "checking/builds.hpp"
#include "judge/judge.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// One row of a program's table, with how its run went.
struct row_run {
    const tables::row* row = nullptr;
    judge::outcome result = {};
    bool given_up = false; // not run, since the program hung on an earlier row
    // Run once more, by the program built with the sanitizers, whose report on it is the result:
    // a memory error or undefined behaviour that the output of the row did not show.
    bool under_the_sanitizers = false;
    // The hints that its run's texts show (hints_for), each a line starting "hint: ", read from
    // the whole texts while the check still holds them.
    std::vector<std::string> hints = {};

    bool required() const { return row->kind.is_required(); }
    // Our choice, but every build must end by itself on it (tables::dialogue::ending_required).
    bool ending_required() const { return !required() && row->ending_required; }
    // It counts among the required rows: a required row for everything it pins, a choice whose
    // ending is required for its ending alone.
    bool counts_as_required() const { return required() || ending_required(); }
    // It passes as a required row: a required row that passes, a choice whose ending is
    // required where the program ended by itself, whatever it printed.
    bool passed_as_required() const;
    // Whether the way it failed counts toward the verdict: every failure of a required row (with
    // strict, of every row), and on a choice whose ending is required, an ending that is not the
    // program's own: a time-out, output without end, a signal or a sanitizer's report.
    bool failure_counts(bool strict) const;
};

// The kinds of verdict; of the failures, the most telling first.
enum class verdict_kind {
    hangs,
    over_a_limit,
    crashes,
    sanitizer_report,
    wrong_output,
    wrong_exit_status,
    does_not_compile,
    misnamed, // missing, with a file whose name is nearly the program's
    missing,
    passes,
};

// The verdict as one word, for a gradebook: pass, wrong_output, hangs, ...
std::string_view verdict_word(verdict_kind kind);

struct program_verdict {
    std::string program;
    verdict_kind kind = verdict_kind::passes;
    std::string verdict; // as the table shows it, for example "crashes (SIGSEGV)"
    // What the verdict's word leaves out, on one line: the limit reached ("after 10 s"), the
    // signal and where ("SIGSEGV at sum.c:9"), the row and how it differs, the first compiler
    // error, the hint for a misnamed file.
    std::string detail;
    build_result build;
    std::vector<row_run> rows;
    // The rows that count as required (row_run::counts_as_required) that ran or should have,
    // and those of them that passed as required. A choice whose ending is required counts both
    // here, for its ending, and among the choices, for what it prints.
    int required_passed = 0;
    int required_rows = 0;
    int choices_differing = 0;
    int choices_not_run = 0;      // after a run that did not end
    int rows_left_out = 0;        // not run because of how the program is built
    std::string hung_on;          // the row on which the program did not end, if any: it
                                  // ran out of time or printed without end
    bool checked_choices = false; // --strict: the choices count too
    // Where a program built from source crashes, as the row behind the verdict run again under
    // the sanitizers tells it: FILE:LINE in the student's sources.
    std::string crash_site;

    // The row behind the verdict, if the program does not pass: the first that counts and
    // failed in the way the verdict names (a hang, a crash, a sanitizer's report, a wrong
    // output).
    const row_run* deciding_row() const;
    // Whether there was a program to run: not missing, misnamed, or failing to compile.
    bool built() const;
    std::optional<std::size_t> deciding = {};
    // What the program's check took, from the start of its build to its last run.
    std::chrono::milliseconds took{};
};

// Builds the program from the folder and runs its rows: required rows first, then our choices
// whose ending is required, then our other choices. After a run that does not end (a time-out,
// or output without end), the program's other rows are not run. A program built from source
// that passes runs its required rows once more, built with the sanitizers, when the settings
// ask for that pass: a sanitizer's report there fails it.
// slot tells which of the checks going on at once this is, for the confined runs.
program_verdict check_program(const std::string& program,
                              const std::vector<const tables::row*>& rows,
                              const build_settings& settings, bool strict, int slot);

// What the failures of a program's rows may keep of their texts, their reports and the windows of
// their differences, in bytes; and a student's programs in all, shared evenly among them.
inline constexpr std::size_t program_texts = 64 * 1024;
inline constexpr std::size_t student_texts = 1024 * 1024;

// The texts that the program's failures may keep where a student has that many programs
// checked: at most program_texts, and at most their share of student_texts, in whole KiB.
std::size_t texts_share(std::size_t programs);

// Keeps of the texts of the program's failures (what a failure holds besides its brief) what
// the reports show, within texts_share(programs) bytes: the window of each difference of the
// deciding row, which a report draws at its own width, and the report of every failure, the
// deciding row's first, then the other rows' in order. Once a failure's texts do not fit, that
// failure and every later one with texts keep their brief alone, and their report says that
// their texts were not kept, and why.
void keep_the_texts(program_verdict& verdict, std::size_t programs);

// A missing program, where the folder holds a file whose name is nearly the program's: the hint,
// which tells the name it needs, is the verdict's detail.
void call_misnamed(program_verdict& verdict, const std::string& hint);

// A program_verdict's counts, as its rows and its program's table make them.
struct row_counts {
    int required_passed = 0;
    int required_rows = 0;
    int choices_differing = 0;
    int choices_not_run = 0;
    int rows_left_out = 0;
};

// The counts of the rows run (none where the program was not built) of a program of that table:
// what check_program gives every verdict.
row_counts count_rows(const std::vector<const tables::row*>& table,
                      const std::vector<row_run>& rows);

// Where a verdict read back from a file disagrees with what its rows, its build and its
// program's table make of it, as check_program makes it, in a few words; empty where it agrees.
// strict: whether the check that wrote it counted our choices.
std::string disagreement(const program_verdict& verdict,
                         const std::vector<const tables::row*>& table, bool strict);

} // namespace check
