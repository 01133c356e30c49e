// Waits for the end of a run's program and collects it, or ends it, with everything it started.
#pragma once

#include "descriptor.hpp"
#include "process.hpp"

namespace runner {

// Waits for the child's end through a descriptor of the process (a pidfd), which poll can
// watch with a time limit, so that nothing sleeps in a loop.
class reaper {
public:
    explicit reaper(pid_t child);

    // Whether the child has ended by the deadline.
    bool ended_by(std::chrono::steady_clock::time_point deadline) const;

    // Ends the child and everything it started, those in a session of their own or inside a
    // sandbox included, and collects its exit: the status or the signal that ended it when it
    // ended by itself, and what it took.
    void end_and_collect(bool ended, bool confined, run_result& result) const;

private:
    pid_t child;
    descriptor process;
};

} // namespace runner
