// A keeper of runs (keeper_protocol.hpp) with its sandbox, or unconfined: started with
// posix_spawn, without a copy of this process, for the runs of one executable. The runs go one
// after another, each with its own streams and limits, each ended with everything it started;
// a run's clocks start when the keeper says that the program has started, so that neither the
// keeper nor bwrap counts toward a run's limits.
#pragma once

#include "descriptor.hpp"
#include "keeper_protocol.hpp"
#include "memory_budget.hpp"
#include "process.hpp"
#include "streams.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace runner {

struct run_end;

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
    // The phases of an attempt. The options with the box's folders, made ready for the run: the
    // work folder emptied where the run starts again, then prepared; in a sandbox, its /tmp
    // emptied and the work folder handed to the run's uid.
    run_options with_its_folders_ready(const run_options& given, bool again);
    // What the keeper is asked to run: the executable as the run sees it, its arguments,
    // environment, working directory and limits.
    keeper::run_request request_for(const run_options& options) const;
    // Hands the keeper the request and the program's ends of its streams, which are closed
    // here then, and awaits its answer that the program started: false, with the result
    // telling why, where the run cannot go on.
    bool start(const run_options& options, run_streams& ends, run_result& result);
    // The box ended before it could start the program: the result tells what it said.
    void ended_before_the_start(run_result& result);
    // The run from its start, its streams pumped until both end or it is to be stopped, then
    // ended: how it ended, or nothing where it gave way to the memory budget.
    std::optional<run_end> pump_and_end(const std::vector<step>& steps, const run_options& options,
                                        run_streams& ends, memory_budget::grant* grant,
                                        run_result& result,
                                        std::chrono::steady_clock::time_point started);
    // The end of a run whose streams have both closed, awaited until the deadline, or of one
    // that is to be stopped: how it ended, and the keeper's report.
    run_end end_of_the_run(pid_t keeper, std::optional<ending> stopped,
                           std::chrono::steady_clock::time_point deadline);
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
