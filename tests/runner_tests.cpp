// The runner records how a run ended at the moment it ends it: each limit, a signal, a program
// that waits for input that never comes. Tried with runner_probe, a program that does one thing.
#include "runner/process.hpp"
#include "runner/tool.hpp"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using runner::ending;

const std::filesystem::path probe = RUNNER_PROBE;

runner::run_result run_probe(const std::vector<std::string>& arguments, const runner::limits& limit,
                             const std::vector<runner::step>& steps = {}, bool terminal = false)
{
    const runner::temporary_directory folder;
    return runner::run(
        probe,
        steps,
        {.limit = limit, .directory = folder.path(), .terminal = terminal, .arguments = arguments});
}

struct ending_case {
    std::string name;
    std::vector<std::string> arguments;
    runner::limits limit;
    ending expected;
    int status = -1;
    int signal = 0;
};

class endings : public testing::TestWithParam<ending_case> {};

TEST_P(endings, are_recorded_as_the_run_ends)
{
    const ending_case& row = GetParam();
    const runner::run_result result = run_probe(row.arguments, row.limit);
    EXPECT_EQ(result.ending, row.expected);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.signal, row.signal);
    // A limit that the runner holds a run to ends it soon after it is reached, never at the
    // end of its time.
    if (row.expected != ending::wall_time) {
        EXPECT_LT(result.wall_time, row.limit.wall_time);
    }
}

INSTANTIATE_TEST_SUITE_P(
    runner, endings,
    testing::Values(
        ending_case{"an_exit_of_its_own", {"exit", "5"}, {}, ending::exited, 5},
        ending_case{"a_signal_of_its_own", {"signal", "11"}, {}, ending::signalled, -1, SIGSEGV},
        ending_case{"the_time_limit", {"sleep"}, {.wall_time = 300ms}, ending::wall_time},
        // Four processes spin: the run's processor time, not each one's, reaches the limit, at
        // a quarter of the time that each process's own limit would take.
        ending_case{"the_processor_time_of_the_whole_run",
                    {"spin", "4"},
                    {.wall_time = 30s, .cpu_time = 2s},
                    ending::cpu_time},
        ending_case{"the_processor_time_of_one_process",
                    {"spin", "1"},
                    {.wall_time = 30s, .cpu_time = 1s},
                    ending::cpu_time},
        ending_case{"the_memory_of_the_run",
                    {"hold", "96"},
                    {.wall_time = 30s, .memory = 32 * runner::mebibyte},
                    ending::memory},
        ending_case{"the_output",
                    {"print"},
                    {.wall_time = 30s, .output = runner::mebibyte},
                    ending::output},
        ending_case{"the_size_of_a_file",
                    {"files"},
                    {.wall_time = 30s, .file_size = 512 * 1024},
                    ending::file_size,
                    -1,
                    SIGXFSZ},
        ending_case{"the_files_of_its_folder",
                    {"files"},
                    {.wall_time = 30s, .folder = 8 * runner::mebibyte},
                    ending::folder}),
    [](const auto& info) { return info.param.name; });

// A program that reads its standard input before it prints the prompt that the runner waits
// for is stopped as soon as it reads: the answer would never come.
TEST(waiting_for_input, without_the_prompt_is_told_at_once)
{
    for (const bool terminal : {false, true}) {
        const runner::run_result result =
            run_probe({"read"}, {.wall_time = 10s}, {{"answer: ", "1\n"}}, terminal);
        EXPECT_EQ(result.ending, ending::waiting_for_input) << "terminal " << terminal;
        EXPECT_EQ(result.stalled_step, 0);
        EXPECT_LT(result.wall_time, 2s);
    }
}

// A program that prints its prompt and reads at once is never taken for one that waits without
// it, whenever the runner looks, on a busy machine too: many runs, with pauses that put the
// prompt at every point of the runner's looks, beside processes that keep every processor busy.
TEST(waiting_for_input, never_when_the_prompt_came_just_before)
{
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    std::vector<pid_t> load;
    for (unsigned i = 0; i < processors; ++i) {
        const pid_t spinner = ::fork();
        if (spinner == 0) {
            ::alarm(60);
            while (true) {
            }
        }
        load.push_back(spinner);
    }
    std::vector<std::string> failures(processors);
    {
        std::vector<std::jthread> runs;
        for (unsigned i = 0; i < processors; ++i) {
            runs.emplace_back([i, &failures] {
                for (int pause = 0; pause < 240'000; pause += 12'000 + static_cast<int>(i) * 7) {
                    const bool terminal = pause % 24'000 == 0;
                    const runner::run_result result = run_probe({"prompt", std::to_string(pause)},
                                                                {.wall_time = 20s},
                                                                {{"answer: ", "1\n"}},
                                                                terminal);
                    if (result.ending != ending::exited || result.output != "answer: got 2\n") {
                        failures[i] += "pause " + std::to_string(pause) + " µs, terminal " +
                                       std::to_string(terminal) + ": " + result.output + "\n";
                    }
                }
            });
        }
    }
    for (const pid_t spinner : load) {
        ::kill(spinner, SIGKILL);
        ::waitpid(spinner, nullptr, 0);
    }
    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
}

// A tool started with its standard input closed still gives each program the input it types:
// no pipe of the runner takes descriptor 0.
TEST(standard_streams, closed_ones_are_reserved_before_a_run)
{
    const int saved = ::fcntl(0, F_DUPFD_CLOEXEC, 10);
    ASSERT_GE(saved, 0);
    ::close(0);
    runner::reserve_standard_streams();
    const runner::temporary_directory folder;
    const runner::run_result result =
        runner::run("/usr/bin/cat", {{"", "typed\n"}}, {.directory = folder.path()});
    const bool reserved = ::fcntl(0, F_GETFD) >= 0;
    ::dup2(saved, 0);
    ::close(saved);
    EXPECT_TRUE(reserved);
    EXPECT_EQ(result.output, "typed\n");
    EXPECT_EQ(result.status, 0);
}

} // namespace
