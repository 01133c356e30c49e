// Runs one row of a table and tells how it went, as data: the tests turn the outcome into test
// failures, the check tool into a verdict per program.
#pragma once

#include "runner/sandbox.hpp"
#include "tables/rows.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace judge {

// One way in which a run differed from what its row expects.
struct failure {
    std::string brief;        // in one line, for example "exit status 0, expected 1"
    std::string report;       // in full, on as many lines as it needs, each indented
    bool shows_texts = false; // the report shows texts as text::visible shows them
    // Where the report shows texts, what differs without where in the texts: the same for runs
    // that differ in the same way (see change_at_first_difference). Empty for other failures.
    std::string change = {};
};

// What one row's run gave.
struct outcome {
    bool ran = true;
    std::string not_run_because; // when it did not run
    std::vector<failure> failures;
    bool timed_out = false;    // it did not end within its time or its processor time
    std::string limit_reached; // which, as the verdict says it: "after 10 s", "1 s of CPU"
    // Stopped for printing more than output_limit bytes: printing on and on, without end.
    bool too_much_output = false;
    std::size_t output_limit = 0; // the bytes the run could print
    int signal = 0;               // the signal that ended the program, if any
    // The first lines of a report of AddressSanitizer, LeakSanitizer or
    // UndefinedBehaviorSanitizer on standard error, if there is one.
    std::string sanitizer_report;
    // Where the sanitizer's report puts the fault in the program's own sources, as FILE:LINE
    // (heap_array_sort.c:17), when the build names the folder of its sources.
    std::string source_line;
    std::chrono::milliseconds wall_time{};
    std::chrono::milliseconds cpu_time{};

    bool passed() const { return ran && failures.empty(); }
    // The program did not end by itself: it ran out of time or printed without end.
    bool did_not_end() const { return timed_out || too_much_output; }
    // It did not end by itself, or a signal or a sanitizer ended it.
    bool ended_badly() const { return did_not_end() || signal != 0 || !sanitizer_report.empty(); }
};

// The program that a row runs, and how it was built.
struct program_build {
    std::filesystem::path executable;
    // Built with AddressSanitizer and UndefinedBehaviorSanitizer: the program runs with their
    // options, and the rows that limit its memory, under which it cannot start, are not run.
    bool sanitized = false;
    // Whether LeakSanitizer reports a block left to the end of the run.
    bool detect_leaks = true;
    // The folder whose files the program was compiled from: a sanitizer's frame in one of them
    // is the program's own.
    std::filesystem::path sources = {};
    // Run confined in bubblewrap, as this slot of the runs going on at once, with the limits
    // of a run (run_limits below); unconfined when not set.
    std::optional<int> confined_slot = {};
};

// The limits of a confined run of a row: its processor time, 1 GiB of memory (or the row's
// own limit; none under the sanitizers, whose shadow memory needs terabytes of address
// space), 64 MiB for a file, 64 processes.
runner::limits run_limits(const tables::row& row, bool sanitized);

// A number of bytes as a person reads it: "1 GiB", "64 MiB", "512 KiB".
std::string bytes(std::size_t count);

outcome run_row(const tables::row& row, const program_build& build);

// A row that is not run, and why.
outcome not_run(std::string because);

// The settings under which a program built with the sanitizers runs: it stops at the first
// report, may be refused memory as the C library refuses it, and LeakSanitizer reports a block
// left to the end only with detect_leaks.
std::vector<std::string> sanitizer_environment(bool detect_leaks);

// A file's whole content, empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A time limit as a person reads it: "10 s", or "250 ms".
std::string seconds(std::chrono::milliseconds limit);

// The signal's name, for example SIGSEGV.
std::string signal_name(int signal);

} // namespace judge
