#include "process.hpp"

#include "descriptor.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace runner {

namespace {

using clock = std::chrono::steady_clock;

// What this process has under way, so that end_all_runs can end it: the process group of every
// program still running, and every temporary directory.
struct under_way {
    std::mutex lock;
    std::set<pid_t> groups;
    std::set<std::filesystem::path> directories;
};

under_way& now_running()
{
    static under_way all;
    return all;
}

template <typename Item>
void note(std::set<Item>& items, const Item& item)
{
    const std::scoped_lock hold(now_running().lock);
    items.insert(item);
}

template <typename Item>
void forget(std::set<Item>& items, const Item& item)
{
    const std::scoped_lock hold(now_running().lock);
    items.erase(item);
}

[[noreturn]] void fail_system(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

std::chrono::milliseconds milliseconds_of(const timeval& time)
{
    return std::chrono::milliseconds(time.tv_sec * 1000 + time.tv_usec / 1000);
}

// Writes text on standard error with nothing but a system call, as the child of a fork may.
void tell(std::string_view text)
{
    [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
}

// Everything the child needs between fork and exec, made before the fork: the process may have
// other threads, so the child allocates nothing.
struct start_plan {
    std::string path;
    std::string name;
    std::vector<std::string> words; // the command line: the program, or bwrap and its options
    std::vector<char*> arguments;
    std::vector<std::string> settings;
    std::vector<char*> environment;
    std::optional<child_setup> confined;
    std::string cannot_limit;
    std::string cannot_set_up;
    std::string cannot_start;

    start_plan(const std::filesystem::path& executable, const run_options& options)
        : path(executable.string()),
          name(executable.filename().string())
    {
        const std::string tool = program_invocation_short_name;
        cannot_limit = tool + ": cannot limit the resources of " + path + "\n";
        cannot_set_up = tool + ": cannot set up " + path + "\n";
        cannot_start = tool + ": cannot start " + path + ": ";
        for (char** setting = environ; *setting != nullptr; ++setting) {
            settings.emplace_back(*setting);
        }
        std::vector<std::string> command = {options.confined ? path : name};
        command.insert(command.end(), options.arguments.begin(), options.arguments.end());
        if (options.confined) {
            confinement box = *options.confined;
            box.work = options.directory;
            // The system's own programs (the compilers) are in the sandbox already.
            if (!executable.string().starts_with("/usr/")) {
                box.read_only.push_back(executable);
            }
            box.terminal = options.terminal;
            box.environment.insert(
                box.environment.end(), options.environment.begin(), options.environment.end());
            words = confined_command(box, command);
            confined.emplace(box);
            path = words.front();
        } else {
            words = command;
            settings.insert(settings.end(), options.environment.begin(), options.environment.end());
        }
        for (std::string& word : words) {
            arguments.push_back(word.data());
        }
        arguments.push_back(nullptr);
        for (std::string& setting : settings) {
            environment.push_back(setting.data());
        }
        environment.push_back(nullptr);
    }
};

void set_limit(int resource, rlim_t value, const start_plan& plan)
{
    rlimit limit{};
    ::getrlimit(resource, &limit);
    limit.rlim_cur = std::min(value, limit.rlim_max);
    if (::setrlimit(resource, &limit) != 0) {
        tell(plan.cannot_limit);
        ::_exit(126);
    }
}

// The child's side of the fork: its own process group, so that a time-out can end all of it,
// no signal blocked or ignored whatever this process does, and the three streams (or
// input_path and output_path in their place, or some of them closed) as its only descriptors.
[[noreturn]] void become_program(const start_plan& plan, const run_options& options, int input,
                                 int output, int errors)
{
    ::setpgid(0, 0);
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!plan.confined && options.memory_limit > 0) {
        set_limit(RLIMIT_AS, options.memory_limit, plan);
    }
    if (!plan.confined && options.cpu_time_limit.count() > 0) {
        set_limit(RLIMIT_CPU, static_cast<rlim_t>(options.cpu_time_limit.count()), plan);
    }
    if (!options.output_path.empty()) {
        output =
            ::open(options.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (!options.input_path.empty()) {
        input = ::open(options.input_path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (input < 0 || output < 0 || ::chdir(options.directory.c_str()) != 0 ||
        ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(errors, 2) < 0 ||
        ::close_range(3, ~0U, 0) != 0) {
        tell(plan.cannot_set_up);
        ::_exit(126);
    }
    for (const int descriptor : options.closed) {
        ::close(descriptor);
    }
    if (plan.confined && !plan.confined->apply()) {
        tell(plan.cannot_limit);
        ::_exit(126);
    }
    ::execve(plan.path.c_str(), plan.arguments.data(), plan.environment.data());
    // strerrordesc_np gives the reason in a static text, without the locale's translation.
    const char* reason = ::strerrordesc_np(errno);
    tell(plan.cannot_start);
    [[maybe_unused]] const ssize_t written = ::write(2, reason, std::strlen(reason));
    tell("\n");
    ::_exit(127);
}

pid_t start(const start_plan& plan, const run_options& options, int input, int output, int errors)
{
    const pid_t child = ::fork();
    if (child < 0) {
        fail_system("fork");
    }
    if (child == 0) {
        become_program(plan, options, input, output, errors);
    }
    // Both sides set the group, so that it exists before either goes on: a time-out that comes
    // at once still finds a group to end.
    ::setpgid(child, child);
    return child;
}

// Standard input and output of a run: the program's ends, and the runner's.
struct streams {
    descriptor program_input;
    descriptor program_output; // not open where the program's input is its output too
    descriptor to_program;
    descriptor from_output;
};

std::array<descriptor, 2> pipe_ends()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        fail_system("pipe2");
    }
    return {descriptor(ends[0]), descriptor(ends[1])};
}

streams pipes()
{
    auto [input_read, input_write] = pipe_ends();
    auto [output_read, output_write] = pipe_ends();
    return {std::move(input_read),
            std::move(output_write),
            std::move(input_write),
            std::move(output_read)};
}

// A pseudo-terminal: the program reads and writes its one side, the runner the other (through
// two descriptors of its own, so that it can stop typing and still read). The terminal hands a
// line to the program once it is typed whole, echoes nothing, gives no byte a meaning of its
// own but the end-of-file key, and changes none.
streams terminal()
{
    descriptor main_side(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!main_side.is_open() || ::grantpt(main_side.get()) != 0 ||
        ::unlockpt(main_side.get()) != 0) {
        fail_system("posix_openpt");
    }
    char name[128];
    if (::ptsname_r(main_side.get(), name, sizeof name) != 0) {
        fail_system("ptsname_r");
    }
    descriptor program_side(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios settings{};
    if (!program_side.is_open() || ::tcgetattr(program_side.get(), &settings) != 0) {
        fail_system("opening a pseudo-terminal");
    }
    settings.c_iflag &= ~(INLCR | IGNCR | ICRNL | IXON | IXOFF | ISTRIP | IUTF8);
    settings.c_oflag &= ~OPOST;
    settings.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    settings.c_lflag |= ICANON;
    settings.c_cc[VERASE] = _POSIX_VDISABLE;
    settings.c_cc[VKILL] = _POSIX_VDISABLE;
    settings.c_cc[VEOL] = _POSIX_VDISABLE;
    settings.c_cc[VEOL2] = _POSIX_VDISABLE;
    if (::tcsetattr(program_side.get(), TCSANOW, &settings) != 0) {
        fail_system("tcsetattr");
    }
    descriptor typing_side(::fcntl(main_side.get(), F_DUPFD_CLOEXEC, 0));
    if (!typing_side.is_open()) {
        fail_system("fcntl");
    }
    return {std::move(program_side), descriptor(), std::move(typing_side), std::move(main_side)};
}

// The processes that descend from the child, the child included, as /proc lists them.
std::vector<pid_t> descendants(pid_t child)
{
    std::vector<pid_t> found = {child};
    for (std::size_t next = 0; next < found.size() && found.size() < 1024; ++next) {
        std::error_code failed;
        const std::filesystem::path tasks = "/proc/" + std::to_string(found[next]) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
            std::ifstream children(task.path() / "children");
            pid_t each = 0;
            while (children >> each) {
                found.push_back(each);
            }
        }
    }
    return found;
}

// What the processes of a run take now, as /proc tells it: the processor time that each has used
// (the fields utime and stime of /proc/PID/stat, in clock ticks), and the largest resident set
// each has had (VmHWM of /proc/PID/status). The runner measures a run so, since a run confined
// in bubblewrap is waited for through bwrap, whose resource usage leaves out the program's.
struct measure {
    std::chrono::milliseconds cpu_time{};
    std::size_t peak_memory = 0;
};

measure measure_of(pid_t process)
{
    measure taken;
    const std::string folder = "/proc/" + std::to_string(process);
    std::ifstream stat_file(folder + "/stat");
    std::string line;
    std::getline(stat_file, line);
    // The name between parentheses may hold spaces: the fields are counted after it.
    std::istringstream fields(line.substr(std::min(line.size(), line.rfind(')') + 1)));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::atol(field.c_str());
        }
    }
    taken.cpu_time = std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
    std::ifstream status_file(folder + "/status");
    while (std::getline(status_file, line)) {
        if (line.starts_with("VmHWM:")) {
            taken.peak_memory = static_cast<std::size_t>(std::atol(line.c_str() + 6)) * 1024;
        }
    }
    return taken;
}

void take_measure(const std::vector<pid_t>& processes, run_result& result)
{
    std::chrono::milliseconds cpu_time{};
    for (const pid_t each : processes) {
        const measure taken = measure_of(each);
        cpu_time += taken.cpu_time;
        result.peak_memory = std::max(result.peak_memory, taken.peak_memory);
    }
    result.cpu_time = std::max(result.cpu_time, cpu_time);
    result.peak_processes = std::max(result.peak_processes, processes.size());
}

// The bytes that the files below the folder take, without following links.
std::uintmax_t size_of_files(const std::filesystem::path& folder)
{
    std::uintmax_t total = 0;
    std::error_code failed;
    for (auto each = std::filesystem::recursive_directory_iterator(folder, failed);
         !failed && each != std::filesystem::recursive_directory_iterator();
         each.increment(failed)) {
        if (each->is_regular_file(failed)) {
            total += each->file_size(failed);
        }
    }
    return total;
}

// Whether the process sits in a read of its standard input: /proc/PID/syscall starts with the
// number of read(2), 0 on x86-64, and its first argument, the descriptor 0.
bool reads_standard_input(pid_t process)
{
    std::ifstream call("/proc/" + std::to_string(process) + "/syscall");
    std::string number;
    std::string first_argument;
    return call >> number >> first_argument && number == "0" && first_argument == "0x0";
}

// How long a program is quiet before the runner looks at its processes; a program that waits
// for an answer whose prompt has not shown gets as long to show it.
constexpr std::chrono::milliseconds quiet_before_a_look = 100ms;

std::chrono::milliseconds left_until(clock::time_point deadline)
{
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()));
}

// Moves the bytes of a run: the answers that the feeder says are due into the program, its
// standard output and standard error out of it, until both have ended, the deadline has passed
// or the program has printed more than the limit.
class pump {
public:
    pump(pid_t child, descriptor to_program, descriptor from_output, descriptor from_errors)
        : child(child),
          to_program(std::move(to_program)),
          from_output(std::move(from_output)),
          from_errors(std::move(from_errors))
    {
        ::fcntl(this->to_program.get(), F_SETFL, O_NONBLOCK);
    }

    void run(answer_feeder& feeder, const run_options& options, clock::time_point deadline,
             run_result& result)
    {
        while (true) {
            feeder.printed(result.output, !from_output.is_open());
            if (feeder.finished()) {
                to_program.close();
            }
            if (!from_output.is_open() && !from_errors.is_open()) {
                return;
            }
            const std::chrono::milliseconds left = left_until(deadline);
            if (left.count() == 0) {
                result.timed_out = true;
                return;
            }
            // When the program is quiet, the runner looks at its processes: how many there are,
            // and, while it waits for a prompt, whether the program waits for input too, for
            // then the prompt will never show.
            const bool awaiting_a_prompt = feeder.stalled_step() && feeder.due().empty();
            const int ready = wait_for_bytes(feeder, std::min(left, quiet_before_a_look));
            if (ready < 0) {
                continue;
            }
            if (ready == 0 || clock::now() >= next_look) {
                const std::vector<pid_t> processes = descendants(child);
                take_measure(processes, result);
                next_look = clock::now() + quiet_before_a_look;
                if (options.folder_limit > 0 &&
                    size_of_files(options.directory) > options.folder_limit) {
                    result.folder_too_large = true;
                    return;
                }
                if (ready == 0 && awaiting_a_prompt &&
                    std::any_of(processes.begin(), processes.end(), reads_standard_input)) {
                    result.stopped_waiting_for_input = true;
                    return;
                }
            }
            if (ready == 0) {
                continue;
            }
            type(feeder);
            take(from_output, result.output);
            take(from_errors, result.errors);
            if (result.output.size() + result.errors.size() > options.output_limit) {
                result.too_much_output = true;
                return;
            }
            if (options.expected_output != nullptr &&
                cannot_match(*options.expected_output, result.output)) {
                result.stopped_not_matching = true;
                return;
            }
        }
    }

private:
    // Whether the output, which has grown, can no longer become the expected one: it went
    // another way, or past its end, long enough ago that a report can show what came after.
    bool cannot_match(const std::string& expected, const std::string& output)
    {
        if (!differs_at) {
            const std::size_t common = std::min(expected.size(), output.size());
            while (matched < common && expected[matched] == output[matched]) {
                ++matched;
            }
            if (matched < common || output.size() > expected.size()) {
                differs_at = matched;
            }
        }
        return differs_at && output.size() > *differs_at + shown_past_a_difference;
    }

    // Waits until a stream can be read or the due answer typed: the count of streams ready, 0
    // when the time ran out, -1 when interrupted.
    int wait_for_bytes(const answer_feeder& feeder, std::chrono::milliseconds left)
    {
        std::array<pollfd, 3> watched{};
        nfds_t count = 0;
        for (const descriptor* source : {&from_output, &from_errors}) {
            if (source->is_open()) {
                watched[count++] = {source->get(), POLLIN, 0};
            }
        }
        if (to_program.is_open() && !feeder.due().empty()) {
            watched[count++] = {to_program.get(), POLLOUT, 0};
        }
        const int count_ready = ::poll(watched.data(), count, static_cast<int>(left.count()));
        if (count_ready < 0) {
            if (errno == EINTR) {
                return -1;
            }
            fail_system("poll");
        }
        ready.clear();
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents != 0) {
                ready.insert(watched[i].fd);
            }
        }
        return count_ready;
    }

    void type(answer_feeder& feeder)
    {
        if (!to_program.is_open() || !ready.contains(to_program.get())) {
            return;
        }
        const std::string_view due = feeder.due();
        const ssize_t written = ::write(to_program.get(), due.data(), due.size());
        if (written > 0) {
            feeder.typed(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            feeder.refused();
            to_program.close();
        }
    }

    void take(descriptor& source, std::string& into)
    {
        if (!source.is_open() || !ready.contains(source.get())) {
            return;
        }
        char chunk[65536];
        const ssize_t got = ::read(source.get(), chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            return;
        }
        if (got <= 0) {
            source.close();
            return;
        }
        into.append(chunk, static_cast<std::size_t>(got));
    }

    pid_t child;
    clock::time_point next_look = clock::now() + quiet_before_a_look;
    descriptor to_program;
    descriptor from_output;
    descriptor from_errors;
    std::set<int> ready;
    std::size_t matched = 0;               // how much of the output is the expected one's start
    std::optional<std::size_t> differs_at; // where it went another way, once it has
};

// Waits, a second at most, until each of the processes has ended: the run's working directory is
// removed next, and a process still writing into it would leave it behind. The end of a sandbox's
// first process waits for every other process inside.
void await_the_end_of(const std::vector<pid_t>& processes)
{
    const auto deadline = clock::now() + 1s;
    for (const pid_t each : processes) {
        const descriptor process(static_cast<int>(::syscall(SYS_pidfd_open, each, 0)));
        pollfd watched = {process.get(), POLLIN, 0};
        while (process.is_open() &&
               ::poll(&watched, 1, static_cast<int>(left_until(deadline).count())) < 0 &&
               errno == EINTR) {
        }
    }
}

// Waits for the child's end through a descriptor of the process (a pidfd), which poll can
// watch with a time limit, so that nothing sleeps in a loop.
class reaper {
public:
    explicit reaper(pid_t child)
        : child(child),
          process(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)))
    {
        if (!process.is_open()) {
            fail_system("pidfd_open");
        }
    }

    // Whether the child has ended by the deadline.
    bool ended_by(clock::time_point deadline) const
    {
        while (true) {
            pollfd watched = {process.get(), POLLIN, 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(left_until(deadline).count()));
            if (ready >= 0 || errno != EINTR) {
                return ready > 0;
            }
        }
    }

    // Ends the child and everything in its process group, and collects its exit.
    void end_and_collect(bool ended, bool confined, run_result& result) const
    {
        // Every process of the run, those in a session of their own or inside a sandbox
        // included, which the group's signal does not reach.
        const std::vector<pid_t> processes = descendants(child);
        if (!ended) {
            ::kill(-child, SIGKILL);
        }
        for (const pid_t each : processes) {
            ::kill(each, SIGKILL);
        }
        int status = 0;
        rusage usage{};
        while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        // What it left behind in its group goes too.
        ::kill(-child, SIGKILL);
        await_the_end_of(processes);
        result.cpu_time = std::max(
            result.cpu_time, milliseconds_of(usage.ru_utime) + milliseconds_of(usage.ru_stime));
        result.own_peak_memory = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
        result.peak_memory = std::max(result.peak_memory, result.own_peak_memory);
        if (!ended) {
            return;
        }
        if (confined) {
            const ending how = confined_ending(status);
            result.status = how.status;
            result.signal = how.signal;
        } else if (WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }

private:
    pid_t child;
    descriptor process;
};

} // namespace

void ignore_broken_pipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

std::filesystem::path program_path(std::string_view program)
{
    std::filesystem::path folder;
    if (const char* setting = std::getenv("PROGRAMS_DIR"); setting != nullptr && *setting) {
        folder = setting;
    } else {
        folder =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    }
    return std::filesystem::absolute(folder) / program;
}

run_result run(const std::filesystem::path& executable, const std::vector<step>& steps,
               const run_options& options)
{
    const auto started = clock::now();
    const auto deadline = started + options.time_limit;
    const start_plan plan(executable, options);
    streams standard = options.terminal ? terminal() : pipes();
    auto [from_errors, program_errors] = pipe_ends();
    const int program_output = standard.program_output.is_open() ? standard.program_output.get()
                                                                 : standard.program_input.get();
    const pid_t child =
        start(plan, options, standard.program_input.get(), program_output, program_errors.get());
    note(now_running().groups, child);
    const reaper ending(child);
    standard.program_input.close();
    standard.program_output.close();
    program_errors.close();
    if (!options.output_path.empty()) {
        standard.from_output.close();
    }

    run_result result;
    answer_feeder feeder(steps, options.terminal);
    pump(child,
         std::move(standard.to_program),
         std::move(standard.from_output),
         std::move(from_errors))
        .run(feeder, options, deadline, result);
    if (const auto stalled = feeder.stalled_step()) {
        result.stalled_step = static_cast<int>(*stalled);
    }

    // Both streams are closed or the run is over: wait for the exit until the deadline.
    const bool over = result.timed_out || result.too_much_output ||
                      result.stopped_waiting_for_input || result.stopped_not_matching ||
                      result.folder_too_large;
    const bool ended = !over && ending.ended_by(deadline);
    if (!over && !ended) {
        result.timed_out = true;
    }
    ending.end_and_collect(ended, options.confined.has_value(), result);
    forget(now_running().groups, child);
    result.wall_time =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - started);
    return result;
}

std::string sandbox_unavailable()
{
    if (std::string missing = sandbox_setup_unavailable(); !missing.empty()) {
        return missing;
    }
    try {
        const temporary_directory folder;
        const run_result trial =
            run("/usr/bin/true",
                {},
                {.time_limit = 10s, .directory = folder.path(), .confined = confinement{}});
        if (trial.status == 0) {
            return {};
        }
        const std::string said = trial.errors.substr(0, trial.errors.find('\n'));
        return sandbox_trial_failed(
            said.empty() ? "a trial run gave status " + std::to_string(trial.status) : said);
    } catch (const std::exception& failed) {
        return sandbox_trial_failed(failed.what());
    }
}

temporary_directory::temporary_directory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dialogue-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail_system("mkdtemp");
    }
    where = pattern;
    note(now_running().directories, where);
}

temporary_directory::~temporary_directory()
{
    forget(now_running().directories, where);
    std::error_code ignored;
    std::filesystem::remove_all(where, ignored);
}

void end_all_runs()
{
    under_way& all = now_running();
    const std::scoped_lock hold(all.lock);
    for (const pid_t group : all.groups) {
        ::kill(-group, SIGKILL);
    }
    for (const std::filesystem::path& directory : all.directories) {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
}

} // namespace runner
