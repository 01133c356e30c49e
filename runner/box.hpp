// A keeper of runs (keeper_protocol.hpp) with its sandbox, or unconfined: started with
// posix_spawn, without a copy of this process, for the runs of one executable. The runs go one
// after another, each with its own streams and limits, each ended with everything it started;
// a run's clocks start when the keeper says that the program has started, so that neither the
// keeper nor bwrap counts toward a run's limits.
#pragma once

#include "descriptor.hpp"
#include "memory_budget.hpp"
#include "process.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace runner {

class box {
public:
    // Starts the keeper for the executable: confined as options.confined says, with
    // options.directory as its work folder and a fresh /tmp, or unconfined. Throws
    // std::system_error when the keeper cannot be started.
    box(const std::filesystem::path& executable, const run_options& options);
    // Ends the keeper, and with it everything in the box.
    ~box();
    box(const box&) = delete;
    box& operator=(const box&) = delete;

    // Runs the executable with the steps' answers, as runner::run does; the options give the
    // run's limits, streams, environment and arguments. A run in a sandbox works in the box's
    // work folder.
    run_result run(const std::vector<step>& steps, const run_options& options);

    // Whether the keeper is still there to start a run: it answered every run so far.
    bool usable() const { return control.is_open(); }

private:
    // One start of the run, with its grant of the memory budget if it is to grow one: the
    // result, or nothing when the run gave way to the budget. A start again empties the work
    // folder before it prepares it.
    std::optional<run_result> attempt(const std::vector<step>& steps, const run_options& options,
                                      memory_budget::grant* grant, bool again);
    // Ends the run under way: its processes at once, and the keeper asked to collect them: its
    // report, or nothing when it gave none, and then it starts no more runs.
    std::optional<std::string> end_the_run(pid_t keeper);
    // The answer that the keeper gives next, by the deadline: nothing when it gave none, or
    // when it has gone.
    std::optional<std::string> next_report(std::chrono::steady_clock::time_point deadline);
    // What the box said on its standard error, when it ended before a run could start.
    std::string why_it_failed();
    // The keeper's process, whose descendants are the runs'.
    pid_t keeper_process() const;

    std::filesystem::path executable;
    std::string inside; // the executable's path as the runs see it
    std::optional<temporary_directory> tmp;
    std::optional<confinement> confined;
    std::optional<uid_t> slot_user; // the uid of the runs in the sandbox, when this process is root
    pid_t child = -1;               // the keeper, or bwrap that the keeper became
    descriptor process;
    descriptor control;
    descriptor errors;
};

} // namespace runner
