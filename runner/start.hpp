// Starting a run's program: everything the child of the fork needs, made before the fork (the
// start plan), and what the child does between the fork and the exec.
#pragma once

#include "process.hpp"

#include <optional>
#include <string>
#include <vector>

namespace runner {

// Everything the child needs between fork and exec, made before the fork: the process may have
// other threads, so the child allocates nothing.
struct start_plan {
    start_plan(const std::filesystem::path& executable, const run_options& options);

    std::string path;
    std::vector<std::string> words; // the command line: the program, or bwrap and its options
    std::vector<char*> arguments;
    // The environment it starts with: an unconfined program's is this process's with the
    // options' settings; bwrap's is empty, the confined program's being on its command line.
    std::vector<std::string> settings;
    std::vector<char*> environment;
    std::vector<resource_limit> held;    // what holds an unconfined program to its limits
    std::optional<child_setup> confined; // what a confined one needs before bwrap starts
    std::string cannot_limit;
    std::string cannot_set_up;
    std::string cannot_start;
};

// Forks and starts the plan's program with the three descriptors as its standard streams (or
// the options' input_path and output_path in their place, or some of them closed), in a
// process group of its own, which exists by the time this returns.
pid_t start(const start_plan& plan, const run_options& options, int input, int output, int errors);

} // namespace runner
