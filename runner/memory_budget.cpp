/*
 * Shares a fixed number of bytes among runs. admit waits in order of arrival until its bytes fit,
 * and the grant it returns gives them back when destroyed, which wakes those waiting. The lock
 * guards the bytes given and the turn counters; a grant's own size is outside it, so one thread at
 * a time may use a grant, and the budget must outlive it.
 */
#include "memory_budget.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace runner {

namespace {

std::atomic<memory_budget*>& every_run()
{
    static std::atomic<memory_budget*> budget = nullptr;
    return budget;
}

} // namespace

memory_budget::memory_budget(std::size_t total)
    : whole(total)
{
}

memory_budget::grant::grant(memory_budget& from, std::size_t bytes)
    : from(&from),
      held(bytes)
{
}

// The source is left without a budget, so its destructor returns nothing and the bytes go back
// once.
memory_budget::grant::grant(grant&& other) noexcept
    : from(std::exchange(other.from, nullptr)),
      held(std::exchange(other.held, 0))
{
}

memory_budget::grant::~grant()
{
    if (from != nullptr) {
        from->give_back(held);
    }
}

// Takes what is free up to wished, or changes nothing and returns false when least is out of
// reach. It does not wait, as holders waiting for each other's bytes would never wake. Holding 100
// with 300 free, a wish of 600 and a least of 200 gives 400.
bool memory_budget::grant::grow(std::size_t least, std::size_t wished)
{
    wished = std::min(wished, from->whole);
    least = std::min(least, wished);
    if (wished <= held) {
        return true;
    }
    const std::scoped_lock hold(from->lock);
    const std::size_t reach = held + (from->whole - from->given);
    if (reach < least) {
        return false;
    }
    const std::size_t to = std::min(wished, reach);
    from->given += to - held;
    held = to;
    return true;
}

memory_budget::grant memory_budget::admit(std::size_t bytes)
{
    // Without this cap, a request larger than the whole would wait forever and block every turn
    // behind it.
    bytes = std::min(bytes, whole);
    std::unique_lock hold(lock);
    const std::uint64_t turn = next_turn++;
    changed.wait(hold, [&] { return turn == serving && given + bytes <= whole; });
    given += bytes;
    ++serving;
    hold.unlock();
    // The next admission may fit too.
    changed.notify_all();
    return {*this, bytes};
}

std::size_t memory_budget::largest_grant(std::size_t memory_limit) const
{
    return memory_limit == 0 ? whole : std::min(memory_limit, whole);
}

std::size_t memory_budget::granted() const
{
    const std::scoped_lock hold(lock);
    return given;
}

std::size_t memory_budget::waiting() const
{
    const std::scoped_lock hold(lock);
    return static_cast<std::size_t>(next_turn - serving);
}

void memory_budget::give_back(std::size_t bytes)
{
    {
        const std::scoped_lock hold(lock);
        given -= bytes;
    }
    changed.notify_all();
}

void budget_every_run(std::size_t total)
{
    static std::unique_ptr<memory_budget> only;
    if (only) {
        throw std::logic_error("the budget of every run is set once");
    }
    only = std::make_unique<memory_budget>(total);
    every_run() = only.get();
}

memory_budget* budget_of_every_run()
{
    return every_run();
}

std::size_t available_memory()
{
    // The line "MemAvailable:   23712028 kB"; some lines have no unit.
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        std::istringstream fields(line);
        std::string name;
        std::size_t kibibytes = 0;
        // A line whose second word is no number fails the extraction and is passed over.
        if (fields >> name >> kibibytes && name == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    return 0;
}

} // namespace runner
