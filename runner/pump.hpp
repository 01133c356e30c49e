// Moves the bytes of a run while it goes on: the answers that the feeder says are due into the
// program, its standard output and standard error out of it; and looks at its processes now and
// then, to hold it to its limits and to see whether it waits for input that will never come.
#pragma once

#include "descriptor.hpp"
#include "memory_budget.hpp"
#include "process.hpp"
#include "sampling.hpp"

#include <optional>
#include <set>

namespace runner {

class pump {
public:
    // The run's processes are those below the keeper: it, and bwrap around it, are no part of
    // the run. A run admitted with a grant of the memory budget grows it at each look to what
    // its processes take, and more ahead of them; grant is nullptr for a run that is not
    // budgeted, or holds all that it may take already.
    pump(pid_t keeper, descriptor to_program, descriptor from_output, descriptor from_errors,
         const run_options& options, answer_feeder& feeder, run_result& result,
         memory_budget::grant* grant);

    // Runs until both output streams have ended, or until the run must be stopped: then the
    // ending that says why; or until it gave way (gave_way()). The result receives what the
    // program printed and what the looks measured.
    std::optional<ending> run(std::chrono::steady_clock::time_point deadline);

    // The run's processes took more memory than the budget could grow its grant to, and were
    // ended at once: the run is not over, it is to be run again.
    bool gave_way() const { return gave_way_to_others; }

private:
    using clock = std::chrono::steady_clock;

    // A look at the processes: their time, memory and number, held to the limits; and, when
    // the program is quiet while the runner waits for a prompt, whether it waits for input.
    std::optional<ending> look(bool quiet);
    // Whether the program waits for an answer whose prompt it has not printed, which it will
    // then never print: the feeder awaits a prompt and a process of the program is in a read of
    // its standard input, and stays in that very read after everything that it wrote before
    // the read has been taken.
    bool waits_without_its_prompt(const std::vector<pid_t>& processes);
    // Whether the feeder is still waiting for a prompt, with nothing left to type.
    bool awaiting_a_prompt() const;
    // Takes whatever the streams hold now, without waiting; a read of a terminal also takes
    // what the program wrote that the terminal has not handed over yet.
    void take_what_is_there();
    // Waits until a stream can be read or the due answer typed: the count of streams ready, 0
    // when the time ran out, -1 when interrupted.
    int wait_for_bytes(std::chrono::milliseconds left);
    void type();
    void take(descriptor& source, std::string& into);
    // The limit on memory or processor time that the processes have passed, if any.
    std::optional<ending> over_its_limits(const sample& taken) const;
    // Grows the grant ahead of the memory that the processes take now: whether it could.
    bool grant_grown(std::size_t memory);
    // How many processes the run may have by the next look, of which the given number were seen
    // now: in a confined run, as many as the process limit allows, since a program may start
    // them all at once.
    std::size_t at_most_by_the_next_look(std::size_t seen) const;
    // Stops the run once the files of its folder take more than their limits.
    std::optional<ending> judge_folder() const;
    // Stops the run once it has printed too much, or its output can no longer match.
    std::optional<ending> judge_output();
    // Whether the output has gone another way than the expected one, and past it as far as a
    // report shows.
    bool cannot_match(const std::string& expected);
    // Gives up the start of the output that matched the expected one, and what came past the
    // difference further than a report shows.
    void keep_what_a_report_needs();

    pid_t keeper;
    // The processor time of the processes that the keeper had collected when the run started:
    // what it collects during the run is the run's.
    std::chrono::milliseconds collected_before;
    descriptor to_program;
    descriptor from_output;
    descriptor from_errors;
    const run_options& options;
    answer_feeder& feeder;
    run_result& result;
    clock::time_point next_look;
    clock::time_point next_walk;  // the next look at the files of its folder
    clock::time_point last_ready; // when a stream was last ready, to tell that it is quiet
    std::set<int> ready;
    memory_budget::grant* grant;
    std::size_t memory_at_the_last_look = 0;
    bool gave_way_to_others = false;
    std::size_t matched = 0;               // how much of the output is the expected one's start
    std::optional<std::size_t> differs_at; // where it went another way, once it has
};

} // namespace runner
