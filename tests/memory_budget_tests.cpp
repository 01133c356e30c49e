// The memory budget of a process's runs: admissions in turn, so that one that waits for much is
// not passed by smaller ones, and runs that the budget cannot grow run again from the start,
// with the results they would have had alone. Tried with runner_probe.
#include "runner/memory_budget.hpp"
#include "runner/process.hpp"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using runner::mebibyte;
using runner::memory_budget;

const std::filesystem::path probe = RUNNER_PROBE;

// Waits until the budget has that many admissions waiting, for a few seconds at most.
bool until_waiting(const memory_budget& budget, std::size_t count)
{
    for (int tries = 0; tries < 500 && budget.waiting() != count; ++tries) {
        std::this_thread::sleep_for(10ms);
    }
    return budget.waiting() == count;
}

TEST(memory_budget, grows_a_grant_as_far_as_it_can_and_takes_back_what_it_gave)
{
    memory_budget budget(100 * mebibyte);
    {
        memory_budget::grant first = budget.admit(30 * mebibyte);
        memory_budget::grant second = budget.admit(30 * mebibyte);
        EXPECT_TRUE(first.grow(50 * mebibyte, 50 * mebibyte));
        // What is left is 20 MiB: as far as that, when that is enough; not at all, when not.
        EXPECT_FALSE(second.grow(51 * mebibyte, 60 * mebibyte));
        EXPECT_EQ(second.bytes(), 30 * mebibyte);
        EXPECT_TRUE(second.grow(40 * mebibyte, 60 * mebibyte));
        EXPECT_EQ(second.bytes(), 50 * mebibyte);
        EXPECT_EQ(budget.granted(), 100 * mebibyte);
        // A grant that holds what it needs already needs nothing more, and never shrinks.
        EXPECT_TRUE(first.grow(mebibyte, 70 * mebibyte));
        EXPECT_EQ(first.bytes(), 50 * mebibyte);
    }
    EXPECT_EQ(budget.granted(), 0u);
    // None is more than the whole budget.
    EXPECT_EQ(budget.admit(200 * mebibyte).bytes(), 100 * mebibyte);
    EXPECT_EQ(budget.largest_grant(0), 100 * mebibyte);
    EXPECT_EQ(budget.largest_grant(40 * mebibyte), 40 * mebibyte);
}

// An admission that waits for much of the budget holds back the small ones asked for after it,
// though they would fit: else they could take what is given back as fast as it comes, and it
// would never have its turn. The small one does not fit beside the large one either, so that it
// comes second however the threads are scheduled once the large one is admitted.
TEST(memory_budget, admits_in_turn)
{
    memory_budget budget(100 * mebibyte);
    std::optional<memory_budget::grant> held = budget.admit(60 * mebibyte);
    std::atomic<int> admitted = 0;
    std::atomic<int> large_admitted_as = 0;
    std::atomic<int> small_admitted_as = 0;
    std::jthread large([&] {
        const memory_budget::grant grant = budget.admit(95 * mebibyte);
        large_admitted_as = ++admitted;
    });
    EXPECT_TRUE(until_waiting(budget, 1));
    std::jthread small([&] {
        const memory_budget::grant grant = budget.admit(10 * mebibyte);
        small_admitted_as = ++admitted;
    });
    EXPECT_TRUE(until_waiting(budget, 2));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(admitted, 0);
    held.reset();
    large.join();
    small.join();
    EXPECT_EQ(large_admitted_as, 1);
    EXPECT_EQ(small_admitted_as, 2);
    EXPECT_EQ(budget.granted(), 0u);
}

// Three runs at once that each take 128 MiB, and a fourth that goes past its memory limit of
// 256 MiB, against a budget of 384 MiB, which cannot grow all their grants ahead of them: those
// that it cannot grow give way and run again from the start, each in its folder emptied and
// prepared again, and every run ends as it would alone, the fourth stopped at its limit.
TEST(budgeted_runs, give_way_and_run_again_as_if_alone)
{
    runner::budget_every_run(384 * mebibyte);
    std::atomic<int> preparations = 0;
    const auto prepare = [&](const std::filesystem::path& folder) {
        ++preparations;
        std::ofstream(folder / "prepared") << "";
    };
    const auto take = [&](int mebibytes) {
        const runner::temporary_directory folder;
        return runner::run(probe,
                           {},
                           {.limit = {.wall_time = 20s, .memory = 256 * mebibyte},
                            .directory = folder.path(),
                            .prepare = prepare,
                            .arguments = {"take", std::to_string(mebibytes)}});
    };
    std::vector<runner::run_result> results(4);
    {
        std::vector<std::jthread> runs;
        for (std::size_t i = 0; i < 3; ++i) {
            runs.emplace_back([&, i] { results[i] = take(128); });
        }
        runs.emplace_back([&] { results[3] = take(320); });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].ending, runner::ending::exited) << "run " << i;
        EXPECT_EQ(results[i].status, 0) << "run " << i;
        EXPECT_EQ(results[i].output, "took 128\n") << "run " << i;
    }
    EXPECT_EQ(results[3].ending, runner::ending::memory);
    EXPECT_GT(preparations, 4) << "no run gave way";
    EXPECT_EQ(runner::budget_of_every_run()->granted(), 0u);
}

// Should the machine run out of memory all the same, the kernel ends a program of a run before
// the tool that runs it, confined or not.
TEST(runs, are_the_first_that_the_kernel_ends_when_memory_runs_out)
{
    const bool can_confine = runner::sandbox_unavailable().empty();
    for (const bool confined : {false, true}) {
        if (confined && !can_confine) {
            continue;
        }
        const runner::temporary_directory folder;
        const runner::run_result result = runner::run(
            "/usr/bin/cat",
            {},
            {.directory = folder.path(),
             .arguments = {"/proc/self/oom_score_adj"},
             .confined = confined ? std::optional<runner::confinement>({}) : std::nullopt});
        EXPECT_EQ(result.output, "1000\n") << "confined " << confined << ": " << result.errors;
    }
}

} // namespace
