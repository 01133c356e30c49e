// Runs a built program as a real process: in a given working directory, with answers typed on
// its standard input (each, if need be, only once the program has printed what comes before
// it), its standard output and standard error captured, and a time limit.
//
// The tools that use it ignore SIGPIPE once, when they start (ignore_broken_pipes), so that a
// program that stops reading cannot end them; the runner itself never touches signal settings.
#pragma once

#include "feeder.hpp"
#include "sandbox.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

using namespace std::chrono_literals;

// What one run of a program gave.
struct run_result {
    std::string output;
    std::string errors;
    int status = -1; // the exit status, or -1 when the program did not exit by itself
    int signal = 0;  // the signal that ended it, if any
    bool timed_out = false;
    bool too_much_output = false;
    // In a step-by-step run: the step whose output the runner was still waiting for when the
    // program ended or ran out of time, or -1 when every answer was sent.
    int stalled_step = -1;
    // The run was stopped while the program waited for input whose prompt it had not shown:
    // no answer would ever come.
    bool stopped_waiting_for_input = false;
    // The run was stopped once its standard output could no longer be the expected one; its
    // exit status is not known.
    bool stopped_not_matching = false;
    // The run was stopped when the files in its working directory grew past folder_limit.
    bool folder_too_large = false;
    // The most processes seen in the run at once (confined runs only): a program that reached
    // its process limit shows there.
    std::size_t peak_processes = 0;
    std::size_t peak_memory = 0; // bytes of the largest resident set among its processes
    // The largest resident set of the executable itself and of the processes it waited for,
    // as the system tells it when it ends (not through bwrap, which does not pass it on).
    std::size_t own_peak_memory = 0;
    std::chrono::milliseconds wall_time{};
    std::chrono::milliseconds cpu_time{}; // user and system time of the program, its children
                                          // included once they have ended
};

struct run_options {
    std::chrono::milliseconds time_limit = 10s;
    // The processor time that each of the program's processes may use (RLIMIT_CPU): SIGXCPU
    // ends it then; 0 for no limit.
    std::chrono::seconds cpu_time_limit = 0s;
    std::filesystem::path directory = {}; // the working directory
    // Where standard output goes instead of a pipe to the runner, for example "/dev/full".
    std::string output_path = {};
    // Output beyond this is a program that runs away, not a dialogue: the run is stopped.
    std::size_t output_limit = 64 * 1024 * 1024;
    // The bytes of address space the program may take (RLIMIT_AS), so that a large allocation
    // fails; 0 for no limit. A program built with AddressSanitizer cannot start under one.
    std::size_t memory_limit = 0;
    // Where standard input comes from instead of a pipe from the runner, for example "/".
    std::string input_path = {};
    // The standard streams (0, 1 or 2) that the program starts with closed.
    std::vector<int> closed = {};
    // Standard input and standard output on a terminal (a pseudo-terminal that echoes nothing
    // and passes every byte through unchanged) instead of two pipes, so that the C library
    // buffers the program's output as it does for a person at a terminal: a line at a time,
    // and everything written so far flushed before it reads. The end of the input is typed as
    // the terminal's end-of-file key. Cannot be combined with input_path or output_path.
    bool terminal = false;
    // Settings NAME=VALUE added to the program's environment.
    std::vector<std::string> environment = {};
    // The bytes that the files in the working directory may take in all, looked at now and then
    // while the program runs (the file size limit bounds each file, not their number); 0 for
    // no limit.
    std::size_t folder_limit = 0;
    // The program's arguments after its name.
    std::vector<std::string> arguments = {};
    // Run confined in bubblewrap (sandbox.hpp), with its limits in place of cpu_time_limit and
    // memory_limit. The runner fills in the box's work folder (directory), the executable
    // bound read-only, the terminal and the environment.
    std::optional<confinement> confined = {};
    // What standard output must be, when it is known: the run stops soon after the output has
    // gone another way, or grown past it, since nothing the program does then can make it match.
    const std::string* expected_output = nullptr;
};

// How far past the first difference, or past the expected output's end, a run goes on, so that
// a report can show what the program printed there.
inline constexpr std::size_t shown_past_a_difference = 4096;

// SIGPIPE ignored for the whole process: a write to a program that no longer reads fails with
// EPIPE instead of ending the tool. Each tool calls it once, where it starts.
void ignore_broken_pipes();

// The program's executable in the folder under test: build/<preset>/bin beside the folder of
// the executable that runs it, unless the environment variable PROGRAMS_DIR names another
// folder of executables with the same names.
std::filesystem::path program_path(std::string_view program);

// Runs the executable and types the steps' answers, each as soon as the program's output so
// far is the steps' outputs up to that step; then ends the input and waits for the program to
// end. Safe to call from several threads at once.
run_result run(const std::filesystem::path& executable, const std::vector<step>& steps,
               const run_options& options);

// Empty when confined runs work here, else one line saying why not, naming the Debian package
// bubblewrap and the option --no-sandbox: what they need is checked, and a confined run of
// /usr/bin/true tried.
std::string sandbox_unavailable();

// Ends every program that this process has started and that still runs, and removes every
// temporary directory it holds: for a process that is stopped before its runs are over (the
// check tool on Ctrl-C), which must leave nothing behind. Safe beside other threads' runs,
// not in a signal handler.
void end_all_runs();

// A directory made fresh for one case and removed afterwards.
class temporary_directory {
public:
    temporary_directory();
    ~temporary_directory();
    temporary_directory(const temporary_directory&) = delete;
    temporary_directory& operator=(const temporary_directory&) = delete;
    const std::filesystem::path& path() const { return where; }

private:
    std::filesystem::path where;
};

} // namespace runner
