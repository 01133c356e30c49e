// Runs one row of a table and tells how it went, as data: the tests turn the outcome into test
// failures, the check tool into a verdict per program.
#pragma once

#include "difference.hpp"
#include "endings.hpp"
#include "runner/limits.hpp"
#include "runner/process.hpp"
#include "runner/run_folders.hpp"
#include "tables/rows.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runner {
class box;
}

namespace judge {

using namespace std::chrono_literals;

// Two texts that differ, whole, where neither is longer than kept_text: what the likely fault is
// read from, as soon as the row has run.
struct compared_texts {
    std::string what; // "standard output", "the file out.txt"
    std::string expected;
    std::string actual;
};
inline constexpr std::size_t kept_text = runner::output_kept_whole;

// Where two texts differ, however long, for a report to show at its own width.
struct shown_difference {
    std::string what;
    difference_window window;
    std::string note = {}; // lines that follow the difference, each indented
};

// The report of two texts that differ within width columns: what differs and where, wrapped,
// then the window of the difference (judge::difference) and the note. Its later lines are
// indented by four spaces.
std::string texts_report(const shown_difference& texts, std::size_t width);

// The width that a failure's report is written at: within 80 columns once a report indents it.
inline constexpr std::size_t report_width = 78;

// One way in which a run differed from what its row expects.
struct failure {
    std::string brief;        // in one line, for example "exit status 0, expected 1"
    std::string report;       // in full, on as many lines as it needs, each indented
    bool shows_texts = false; // the report shows texts as text::visible shows them
    // Where the report shows texts, what differs without where in the texts: the same for runs
    // that differ in the same way (see change_at_first_difference). Empty for other failures.
    std::string change = {};
    // The whole texts, until what is read from them is kept (see compared_texts).
    std::optional<compared_texts> texts = {};
    std::optional<shown_difference> shown = {};
};

// What one row's run gave.
struct outcome {
    bool ran = true;
    std::string not_run_because; // when it did not run
    std::vector<failure> failures;
    // How the run ended, as the runner recorded it, and the limits it was held to.
    runner::ending ending = runner::ending::exited;
    runner::limits limit = {};
    int signal = 0; // the signal that ended the program, when one of its own did
    int status = 0; // the exit status, when it exited by itself
    // The runner was still waiting for a step's prompt when the run ended: running out of time
    // then is a wrong dialogue, not a hang (using up its processor time is one all the same).
    bool awaited_a_prompt = false;
    int stalled_step = -1; // the step whose prompt it was, counted from 0
    // It exited by itself with another exit status than the row's.
    bool status_differs = false;
    // The row failed, and the program had as many processes as it may: a fork failed.
    bool reached_process_limit = false;
    // The first lines of a report of AddressSanitizer, LeakSanitizer or
    // UndefinedBehaviorSanitizer on standard error, if there is one.
    std::string sanitizer_report;
    // What the report says the program did, in a few words ("writes outside an array"), and
    // where it puts the fault in the program's own sources, as FILE:LINE (heap_array_sort.c:17),
    // when the build names the folder of its sources.
    std::string sanitizer_finding;
    std::string source_line;
    std::chrono::milliseconds wall_time{};
    std::chrono::milliseconds cpu_time{};

    bool passed() const { return ran && failures.empty(); }
    // How the row failed, on one line: each failure by its brief, "; " between them.
    std::string briefly() const;
    // The program did not end by itself: it ran out of time or of processor time, or printed
    // without end.
    bool did_not_end() const;
    // A limit other than time and output stopped it, or refused it what it asked for on a row
    // that it failed: memory, a file's size, its folder's files, its processes.
    bool over_a_limit() const;
    // A limit other than time and output stopped it: memory, a file's size, its folder's files.
    bool stopped_at_a_limit() const;
    // It did not end by itself, went over a limit, or a signal or a sanitizer ended it.
    bool ended_badly() const;
    // The limit behind did_not_end or over_a_limit as a verdict names it: "after 10 s", "1 s of
    // CPU", "after 4 MiB"; "the memory limit", "the process limit".
    std::string limit_reached() const;
};

// The program that a row runs, and how it was built.
struct program_build {
    std::filesystem::path executable;
    // Built with AddressSanitizer and UndefinedBehaviorSanitizer: the program runs with their
    // options, and the rows that limit its memory, under which it cannot start, are not run.
    bool sanitized = false;
    // Whether LeakSanitizer reports a block left to the end of the run.
    bool detect_leaks = true;
    // The folder whose files the program was compiled from, as the compiler named it: a
    // sanitizer's frame in one of them is the program's own.
    std::filesystem::path sources = {};
    // Run confined in bubblewrap, as this slot of the runs going on at once, with the limits
    // of a run (run_limits below); unconfined when not set.
    std::optional<int> confined_slot = {};
};

// What every run of a row may take, unless the row sets its own time, processor time or address
// space. The processes are bounded only where a run is confined.
inline constexpr runner::limits default_limits{.wall_time = 10s,
                                               .cpu_time = 1s,
                                               .address_space = runner::gibibyte,
                                               .memory = runner::gibibyte,
                                               .file_size = 64 * runner::mebibyte,
                                               .folder = 128 * runner::mebibyte,
                                               .folder_entries = 10'000,
                                               .output = 64 * runner::mebibyte,
                                               .processes = 64};
// A row that expects less output than this may print no more than short_output_limit, so that
// a program that prints without end is stopped at once.
inline constexpr std::size_t short_output = 256 * 1024;
inline constexpr std::size_t short_output_limit = 4 * runner::mebibyte;
// A run's time is at least this many times its processor time, so that a program that needs
// all of its processor time still ends in time on a busy machine, where it gets a share of a
// processor.
inline constexpr int time_per_processor_time = 3;

// The limits of a run of a row: default_limits, with the row's processor time and the time
// that it needs, its address space (none under the sanitizers, whose shadow memory needs
// terabytes of it), and its output limit.
runner::limits run_limits(const tables::row& row, bool sanitized);

// The runs of one build's rows, one after another in one box (runner/box.hpp), started at the
// first row: a sandbox of their own when the build is confined. Each row finds the work folder
// and /tmp empty but for what the row prepares, and no process of an earlier row left.
class program_runs {
public:
    explicit program_runs(program_build build);
    ~program_runs();
    program_runs(const program_runs&) = delete;
    program_runs& operator=(const program_runs&) = delete;

    outcome run_row(const tables::row& row);

private:
    runner::run_options options_for(const tables::row& row,
                                    const std::string& expected_output) const;
    // The run in the box, started first where there is none, or where its keeper has gone.
    runner::run_result run_in_the_box(const tables::row& row, const runner::run_options& options);

    program_build build;
    runner::temporary_directory work;
    std::unique_ptr<runner::box> box;
};

// The row run on its own, in a box of its own.
outcome run_row(const tables::row& row, const program_build& build);

// A row that is not run, and why.
outcome not_run(std::string because);

// How much more of a file left than its row expects is read: enough for a report to show where
// it differs.
inline constexpr std::size_t left_file_margin = 4096;

} // namespace judge
