// Runs a built program as a real process: in a given working directory, with answers typed on
// its standard input (each, if need be, only once the program has printed what comes before
// it), its standard output and standard error captured, and a time limit.
//
// The tools that use it ignore SIGPIPE and reserve descriptors 0 to 2 when they start (tool.hpp);
// the runner itself never touches signal settings.
#pragma once

#include "feeder.hpp"
#include "limits.hpp"
#include "run_folders.hpp"
#include "sandbox.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

using namespace std::chrono_literals;

// What one run of a program gave. Its clocks start when the program has been executed: the
// time and processor time that it took to start it, in a sandbox or not, are not the run's.
struct run_result {
    // What the program printed on standard output, as much of it as a report needs: where the
    // run knew the expected output, neither the start that matched it (output_elided bytes),
    // which is the expected output's own, nor what came long past the first difference
    // (output_dropped bytes), so that the runner's memory does not grow with what a program
    // prints.
    std::string output;
    std::size_t output_elided = 0;
    std::size_t output_dropped = 0;
    std::string errors;
    // How it ended: by itself (exited, signalled) or stopped by the runner, and why. Recorded
    // where the run ends, so that nothing downstream has to work it out again.
    runner::ending ending = runner::ending::exited;
    // The limits that it was held to, which a limit that ended it is named by.
    runner::limits limit = {};
    // As the program's own wait status tells them, in a sandbox too.
    int status = -1; // the exit status, when it exited
    int signal = 0;  // the signal that ended it, when one did (SIGXCPU and SIGXFSZ included)
    // In a step-by-step run: the step whose output the runner was still waiting for when the
    // program ended or was stopped, or -1 when every answer was sent.
    int stalled_step = -1;
    // The program was seen with as many processes at once as the process limit allows, so that
    // a fork of it failed.
    bool reached_process_limit = false;
    // The largest resident set of any of its processes, as the system tells it when each ends.
    std::size_t own_peak_memory = 0;
    std::chrono::milliseconds wall_time{};
    std::chrono::milliseconds cpu_time{}; // user and system time of all its processes

    // All that the program printed on standard output, kept or not.
    std::size_t output_size() const { return output_elided + output.size() + output_dropped; }

    // It ended by itself: it exited, or a signal of its own ended it.
    bool ended_by_itself() const
    {
        return ending == runner::ending::exited || ending == runner::ending::signalled;
    }
};

struct run_options {
    runner::limits limit = {};
    std::filesystem::path directory = {}; // the working directory
    // What sets up the working directory before the program starts, if anything.
    std::function<void(const std::filesystem::path&)> prepare = {};
    // Where standard output goes instead of a pipe to the runner, for example "/dev/full".
    std::string output_path = {};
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
    // The program's arguments after its name.
    std::vector<std::string> arguments = {};
    // Run confined in bubblewrap (sandbox.hpp), held to limit there. The runner fills in the
    // box's work folder (directory), its /tmp folder (a temporary directory of the run's own,
    // whose files count toward the folder limit with the work folder's), and the executable
    // bound read-only.
    std::optional<confinement> confined = {};
    // What standard output must be, when it is known. Unless the row must go on to its end
    // (stop_at_a_difference false), the run stops soon after the output has gone another way,
    // or grown past it, since nothing the program does then can make it match.
    const std::string* expected_output = nullptr;
    bool stop_at_a_difference = true;
};

// How far past the first difference, or past the expected output's end, a run goes on, so that
// a report can show what the program printed there.
inline constexpr std::size_t shown_past_a_difference = 4096;
// An output up to this long is kept whole, past its first difference too, for a report to read
// the likely fault from.
inline constexpr std::size_t output_kept_whole = 64 * 1024;

// The program's executable in the folder under test: build/<preset>/bin beside the folder of
// the executable that runs it, unless the environment variable PROGRAMS_DIR names another
// folder of executables with the same names.
std::filesystem::path program_path(std::string_view program);

// Runs the executable and types the steps' answers, each as soon as the program's output so
// far is the steps' outputs up to that step; then ends the input and waits for the program to
// end. Safe to call from several threads at once.
//
// Where a tool has set a memory budget (memory_budget.hpp), the run waits for a small grant of
// it before it starts, and its grant grows as its processes take more. Should the budget not
// have the memory that the run asks for, the run gives way: its processes are ended and it is
// run again from the start, once the budget can hold its whole memory limit. Nothing of the
// first start remains: its working directory is emptied and prepared again, and it gets a
// fresh /tmp. The result is that of the last start alone, as if the run had been started once.
run_result run(const std::filesystem::path& executable, const std::vector<step>& steps,
               const run_options& options);

// Empty when confined runs work here, else one line saying why not, naming the Debian package
// bubblewrap and the option --no-sandbox: what they need is checked, and a confined run of
// /usr/bin/true tried.
std::string sandbox_unavailable();

// What the runs of this process have cost so far: how many there were (compiles too), and the
// processor time that their own processes took, as their keepers collected them.
struct run_costs {
    std::size_t runs = 0;
    std::chrono::milliseconds cpu_time{};
};
run_costs costs_so_far();

// Ends every program that this process has started and that still runs, and removes every
// temporary directory it holds: for a process that is stopped before its runs are over (the
// check tool on Ctrl-C), which must leave nothing behind. Safe beside other threads' runs,
// not in a signal handler.
void end_all_runs();

} // namespace runner
