// The memory that all the runs of a process may take together, when a tool sets a budget for
// them: each run holds a grant of it, small at first, which grows with what the run's processes
// take; a run that the budget cannot grow gives way, and is run again once the budget can hold
// its whole memory limit.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace runner {

class memory_budget {
public:
    explicit memory_budget(std::size_t total);
    memory_budget(const memory_budget&) = delete;
    memory_budget& operator=(const memory_budget&) = delete;

    // A part of the budget, held by one run, and given back when it is destroyed.
    class grant {
    public:
        grant(grant&& other) noexcept;
        grant& operator=(grant&&) = delete;
        grant(const grant&) = delete;
        grant& operator=(const grant&) = delete;
        ~grant();

        std::size_t bytes() const { return held; }
        // Grows the grant to wished (at most the whole budget), or as near to it as the budget
        // can spare, without waiting: whether it holds at least least now. It does not grow
        // when it cannot reach least, and never shrinks.
        bool grow(std::size_t least, std::size_t wished);

    private:
        friend memory_budget;
        grant(memory_budget& from, std::size_t bytes);

        memory_budget* from;
        std::size_t held;
    };

    // A grant of bytes (at most the whole budget), once every admission asked for before has
    // been given its own and the budget can give these: an admission that waits holds back
    // those that come after it, however small, so that it gets its turn. Grants that grow do
    // not wait, and take nothing from the turns.
    grant admit(std::size_t bytes);

    // The most that a run held to the memory limit may need: the limit, or the whole budget
    // when there is no limit or the budget is smaller.
    std::size_t largest_grant(std::size_t memory_limit) const;

    std::size_t total() const { return whole; }
    // What the grants hold now, together.
    std::size_t granted() const;
    // How many admissions wait now.
    std::size_t waiting() const;

private:
    void give_back(std::size_t bytes);

    const std::size_t whole;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::size_t given = 0;
    std::uint64_t next_turn = 0; // the turn of the next admission asked for
    std::uint64_t serving = 0;   // the turn of the admission waiting first
};

// Sets the budget that runner::run admits every run of this process against: once, before the
// first run. Until then, and in a process that never sets one, runs are not budgeted.
void budget_every_run(std::size_t total);

// The budget that every run is admitted against, or nullptr when none is set.
memory_budget* budget_of_every_run();

// What the system says is available for new programs now without swapping (MemAvailable in
// /proc/meminfo), or 0 when it cannot be read.
std::size_t available_memory();

} // namespace runner
