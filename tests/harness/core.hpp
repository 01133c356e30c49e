// Runs one row of a table and tells how it went, as data: the GoogleTest adapter turns the
// outcome into test failures, the check tool into a verdict per program.
#pragma once

#include "harness.hpp"

namespace harness {

// One way in which a run differed from what its row expects.
struct failure {
    std::string brief;        // in one line, for example "exit status 0, expected 1"
    std::string report;       // in full, on as many lines as it needs, each indented
    bool shows_texts = false; // the report shows texts as harness::visible shows them
};

// What one row's run gave.
struct outcome {
    bool ran = true;
    std::string not_run_because; // when it did not run
    std::vector<failure> failures;
    bool timed_out = false;
    int signal = 0; // the signal that ended the program, if any
    // The first lines of a report of AddressSanitizer, LeakSanitizer or
    // UndefinedBehaviorSanitizer on standard error, if there is one.
    std::string sanitizer_report;

    bool passed() const { return ran && failures.empty(); }
};

// The program that a row runs, and how it was built.
struct program_build {
    std::filesystem::path executable;
    // Built with AddressSanitizer, under which a program cannot start with its memory limited:
    // such rows are not run.
    bool address_sanitizer = false;
};

outcome run_row(const dialogue& row, const program_build& build);
outcome run_row(const stepwise& row, const program_build& build);

// A row that is not run, and why.
outcome not_run(std::string because);

// What a row types on standard input, all of it.
std::string typed_input(const dialogue& row);
std::string typed_input(const stepwise& row);

// A file's whole content, empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A time limit as a person reads it: "10 s", or "250 ms".
std::string seconds(std::chrono::milliseconds limit);

// The signal's name, for example SIGSEGV.
std::string signal_name(int signal);

} // namespace harness
