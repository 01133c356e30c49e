// The runner records how a run ended at the moment it ends it: each limit, a signal, a program
// that waits for input that never comes. Tried with runner_probe, a program that does one thing.
#include "runner/process.hpp"
#include "runner/sampling.hpp"
#include "runner/tool.hpp"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
                    ending::folder},
        ending_case{"the_entries_of_its_folder",
                    {"empty_files"},
                    {.wall_time = 30s, .folder_entries = 1000},
                    ending::folder_entries}),
    [](const auto& info) { return info.param.name; });

// Where the expected output is known, the runner keeps of a long output neither the start that
// matched it nor what came long past the difference, and counts both.
TEST(long_output, keeps_only_what_a_report_needs)
{
    const std::string line = "0123456789abcdef\n";
    constexpr int lines = 200'000; // 3.4 MB
    std::string expected;
    for (int i = 0; i < lines; ++i) {
        expected += line;
    }
    const runner::temporary_directory folder;
    const auto run_with = [&](int more, bool stop) {
        return runner::run(
            probe,
            {},
            {.limit = {.wall_time = 30s},
             .directory = folder.path(),
             .arguments = {"repeat", std::to_string(lines), line, "x", std::to_string(more)},
             .expected_output = &expected,
             .stop_at_a_difference = stop});
    };
    const runner::run_result same = run_with(0, true);
    EXPECT_EQ(same.ending, ending::exited);
    EXPECT_EQ(same.output_size(), expected.size());
    EXPECT_LT(same.output.size(), 2 * runner::mebibyte);
    EXPECT_EQ(expected.substr(same.output_elided), same.output);

    // 100 000 more bytes after the expected output: a row that must go on to its end counts them.
    const runner::run_result more = run_with(100'000, false);
    EXPECT_EQ(more.ending, ending::exited) << more.errors << more.status;
    EXPECT_EQ(more.output_size(), expected.size() + 100'000);
    EXPECT_GT(more.output_dropped, 0u);
    EXPECT_EQ(more.output.substr(expected.size() - more.output_elided, 4), "xxxx");
}

// A request to the keeper holds the run's whole command line, however long.
TEST(arguments, of_a_hundred_kilobytes_reach_the_program)
{
    const std::string long_argument(100'000, 'x');
    const runner::run_result result =
        run_probe({"repeat", "1", "ab", long_argument}, {.wall_time = 30s});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output, "ab" + long_argument);
}

// Many processes that spin together spend the run's processor time many times as fast as the
// time goes: the runner looks at them often enough, as the time left runs out, that it sees
// the run soon past its limit, however many there are.
TEST(processor_time, of_many_processes_is_seen_soon_past_its_limit)
{
    // On a busy machine a look can come late, while the processes spin on: each run stays
    // within a few seconds of its limit, and the closest within a second (looks a tenth of a
    // second apart would let 63 processes on 15 processors spend 1.5 s more).
    constexpr runner::limits limit{.wall_time = 30s, .cpu_time = 2s};
    std::chrono::milliseconds closest = 1h;
    for (int run = 0; run < 3; ++run) {
        const runner::run_result result = run_probe({"spin", "63"}, limit);
        EXPECT_EQ(result.ending, ending::cpu_time);
        EXPECT_LT(result.cpu_time, limit.cpu_time + 2s) << "run " << run;
        closest = std::min(closest, result.cpu_time);
    }
    EXPECT_LT(closest, limit.cpu_time + 1s);
}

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

// A process for each processor that keeps it busy while it lives, for a minute at most.
class busy_processors {
public:
    busy_processors()
    {
        for (unsigned i = 0; i < count; ++i) {
            const pid_t spinner = ::fork();
            if (spinner == 0) {
                ::alarm(60);
                while (true) {
                }
            }
            spinners.push_back(spinner);
        }
    }
    busy_processors(const busy_processors&) = delete;
    busy_processors& operator=(const busy_processors&) = delete;
    ~busy_processors()
    {
        for (const pid_t spinner : spinners) {
            ::kill(spinner, SIGKILL);
            ::waitpid(spinner, nullptr, 0);
        }
    }

    const unsigned count = std::max(1u, std::thread::hardware_concurrency());

private:
    std::vector<pid_t> spinners;
};

// A program that prints its prompt and reads at once is never taken for one that waits without
// it, whenever the runner looks, on a busy machine too: many runs, with pauses that put the
// prompt at every point of the runner's looks, beside processes that keep every processor busy.
TEST(waiting_for_input, never_when_the_prompt_came_just_before)
{
    const busy_processors load;
    const unsigned processors = load.count;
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
    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
}

// What a program prints on a terminal in its last moments all arrives, however soon after it
// the program ends: many runs at once, each printing its lines a write at a time right after
// its answer, beside processes that keep every processor busy.
TEST(terminal, the_last_lines_before_the_end_all_arrive)
{
    constexpr int lines = 8;
    std::string expected = "answer: ";
    for (int line = 1; line <= lines; ++line) {
        expected += "line " + std::to_string(line) + "\n";
    }
    const busy_processors load;
    std::vector<std::string> failures(load.count);
    {
        std::vector<std::jthread> runs;
        for (unsigned i = 0; i < load.count; ++i) {
            runs.emplace_back([i, &expected, &failures] {
                for (int run = 0; run < 40; ++run) {
                    const runner::run_result result = run_probe({"lines", std::to_string(lines)},
                                                                {.wall_time = 20s},
                                                                {{"answer: ", "1\n"}},
                                                                true);
                    if (result.ending != ending::exited || result.output != expected) {
                        failures[i] += "run " + std::to_string(run) + ": " + result.output + "\n";
                    }
                }
            });
        }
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

void write_file(const std::filesystem::path& path, std::size_t bytes)
{
    std::ofstream(path) << std::string(bytes, 'x');
}

// The walk counts each entry once, and the bytes of regular files, without following a link to
// a folder or a file outside.
TEST(folder_walk, counts_every_entry_without_following_links)
{
    const runner::temporary_directory folder;
    const runner::temporary_directory outside;
    write_file(outside.path() / "big", 5000);
    std::filesystem::create_directories(folder.path() / "a" / "b");
    write_file(folder.path() / "a" / "x", 100);
    write_file(folder.path() / "a" / "b" / "y", 200);
    write_file(folder.path() / "c", 300);
    std::filesystem::create_directory_symlink(outside.path(), folder.path() / "to_a_folder");
    std::filesystem::create_symlink(outside.path() / "big", folder.path() / "to_a_file");
    const runner::folder_usage usage = runner::usage_of_folder(folder.path(), 0, 0);
    EXPECT_EQ(usage.bytes, 600U);
    EXPECT_EQ(usage.entries, 7U);
}

// The walk stops as soon as it passes a bound, whichever: on a folder of 50 files of 100 bytes,
// the file that passes it is the last one read.
TEST(folder_walk, stops_as_soon_as_it_passes_a_bound)
{
    const runner::temporary_directory folder;
    for (int file = 0; file < 50; ++file) {
        write_file(folder.path() / std::to_string(file), 100);
    }
    struct bound_case {
        std::uintmax_t byte_bound;
        std::size_t entry_bound;
        runner::folder_usage expected;
    };
    for (const bound_case& row : {bound_case{0, 10, {1100, 11}},
                                  bound_case{450, 0, {500, 5}},
                                  bound_case{450, 2, {300, 3}},
                                  bound_case{5000, 50, {5000, 50}}}) {
        const runner::folder_usage usage =
            runner::usage_of_folder(folder.path(), row.byte_bound, row.entry_bound);
        EXPECT_EQ(usage.bytes, row.expected.bytes) << row.byte_bound << " " << row.entry_bound;
        EXPECT_EQ(usage.entries, row.expected.entries) << row.byte_bound << " " << row.entry_bound;
    }
}

// What the walk and the removal made of a tree whose folders' owner took rights away.
struct after_the_walks {
    std::uintmax_t bytes = 0;
    std::size_t entries = 0;
    bool folder_left = true;
    mode_t outside_mode = 0;
    bool outside_file_left = false;
};

// Folders that their owner may not list (0300), enter (0600), either (0000) or empty (0500),
// each with a file and a folder of the same mode with a file inside; and a link to a folder
// outside, of mode 0300 too, that neither the walk nor the removal may follow.
after_the_walks walk_a_tree_without_rights()
{
    namespace fs = std::filesystem;
    std::string pattern = "/tmp/rights-XXXXXX";
    std::string other = "/tmp/outside-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::mkdtemp(other.data()) == nullptr) {
        return {};
    }
    const fs::path folder = pattern;
    const fs::path outside = other;
    write_file(outside / "kept", 10);
    ::chmod(outside.c_str(), 0300);
    fs::create_directory_symlink(outside, folder / "link");
    for (const mode_t mode : {0300, 0600, 0000, 0500}) {
        const fs::path locked = folder / std::to_string(mode);
        fs::create_directories(locked / "inner");
        write_file(locked / "file", 1000);
        write_file(locked / "inner" / "file", 10);
        ::chmod((locked / "inner").c_str(), mode);
        ::chmod(locked.c_str(), mode);
    }
    after_the_walks seen;
    const runner::folder_usage usage = runner::usage_of_folder(folder, 0, 0);
    seen.bytes = usage.bytes;
    seen.entries = usage.entries;
    runner::remove_folder(folder);
    struct stat status {};
    seen.folder_left = ::lstat(folder.c_str(), &status) == 0;
    if (::lstat(outside.c_str(), &status) == 0) {
        seen.outside_mode = status.st_mode & 07777;
    }
    ::chmod(outside.c_str(), 0700);
    seen.outside_file_left = fs::exists(outside / "kept");
    fs::remove_all(outside);
    return seen;
}

// Runs the walks in a child process as an ordinary user: as nobody when this process is root,
// whom no folder's mode keeps out.
after_the_walks walked_as_an_ordinary_user()
{
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        constexpr uid_t nobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(1);
        }
        const after_the_walks seen = walk_a_tree_without_rights();
        const bool told = ::write(ends[1], &seen, sizeof seen) == sizeof seen;
        ::_exit(told ? 0 : 1);
    }
    ::close(ends[1]);
    after_the_walks seen;
    const bool got = ::read(ends[0], &seen, sizeof seen) == sizeof seen;
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return seen;
}

// A program may take its own rights away on folders of its own: the walk still measures what
// they hold, and the removal still removes them, never following a link.
TEST(folder_walk, gives_the_owner_rights_back_before_it_measures_and_removes)
{
    const after_the_walks seen = walked_as_an_ordinary_user();
    EXPECT_EQ(seen.bytes, 4U * 1010U);
    EXPECT_EQ(seen.entries, 4U * 4U + 1U);
    EXPECT_FALSE(seen.folder_left);
    EXPECT_EQ(seen.outside_mode, 0300U);
    EXPECT_TRUE(seen.outside_file_left);
}

} // namespace
