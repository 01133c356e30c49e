#include "process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace harness {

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

void close_if_open(int& descriptor)
{
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

// Writes text on standard error with nothing but a system call, as the child of a fork may.
void tell(std::string_view text)
{
    [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
}

// Starts the program with the three pipes as its standard streams (or input_path and
// output_path in their place, or some of them closed), in its own process group so that a
// time-out can end all of it. The process may have other threads, so the child allocates
// nothing between fork and exec: every text it needs is made before the fork.
pid_t start(const std::filesystem::path& executable, const run_options& options, int input,
            int output, int errors)
{
    const std::string name = executable.filename().string();
    const std::string cannot_limit =
        "harness: cannot limit the memory of " + executable.string() + "\n";
    const std::string cannot_set_up = "harness: cannot set up " + executable.string() + "\n";
    const std::string cannot_start = "harness: cannot start " + executable.string() + ": ";
    const pid_t child = ::fork();
    if (child < 0) {
        fail_system("fork");
    }
    if (child > 0) {
        // Both sides set the group, so that it exists before either goes on: a time-out that
        // comes at once still finds a group to end.
        ::setpgid(child, child);
        return child;
    }
    ::setpgid(0, 0);
    std::signal(SIGPIPE, SIG_DFL);
    // The program starts with no signal blocked, whatever the threads of this process block.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.memory_limit > 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = std::min<rlim_t>(options.memory_limit, limit.rlim_max);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            tell(cannot_limit);
            ::_exit(126);
        }
    }
    if (!options.output_path.empty()) {
        output =
            ::open(options.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (!options.input_path.empty()) {
        input = ::open(options.input_path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (input < 0 || output < 0 || ::chdir(options.directory.c_str()) != 0 ||
        ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(errors, 2) < 0) {
        tell(cannot_set_up);
        ::_exit(126);
    }
    for (const int descriptor : options.closed) {
        ::close(descriptor);
    }
    ::execl(executable.c_str(), name.c_str(), static_cast<char*>(nullptr));
    // strerrordesc_np gives the reason in a static text, without the locale's translation.
    const char* reason = ::strerrordesc_np(errno);
    tell(cannot_start);
    [[maybe_unused]] const ssize_t written = ::write(2, reason, std::strlen(reason));
    tell("\n");
    ::_exit(127);
}

// Standard input and output of a run, and the harness's ends of them.
struct streams {
    int program_input = -1;
    int program_output = -1;
    int to_program = -1;
    int from_output = -1;
};

// Two pipes, one each way.
streams pipes()
{
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        fail_system("pipe2");
    }
    return {input[0], output[1], input[1], output[0]};
}

// A pseudo-terminal: the program reads and writes its one side, the harness the other (through
// two descriptors of its own, so that it can stop typing and still read). The terminal hands a
// line to the program once it is typed whole, echoes nothing, gives no byte a meaning of its
// own but the end-of-file key, and changes none.
streams terminal()
{
    const int main_side = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (main_side < 0 || ::grantpt(main_side) != 0 || ::unlockpt(main_side) != 0) {
        fail_system("posix_openpt");
    }
    char name[128];
    if (::ptsname_r(main_side, name, sizeof name) != 0) {
        fail_system("ptsname_r");
    }
    const int program_side = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (program_side < 0 || ::tcgetattr(program_side, &settings) != 0) {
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
    if (::tcsetattr(program_side, TCSANOW, &settings) != 0) {
        fail_system("tcsetattr");
    }
    const int typing_side = ::fcntl(main_side, F_DUPFD_CLOEXEC, 0);
    if (typing_side < 0) {
        fail_system("fcntl");
    }
    return {program_side, program_side, typing_side, main_side};
}

// What ends the input on a terminal: the end-of-file key, which ends the input when it is typed
// at the start of a line; after a line typed without its newline, it first hands that line over.
std::string end_of_file_keys(bool at_line_start)
{
    const std::string key(1, '\x04');
    return at_line_start ? key : key + key;
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        switch (c) {
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\\': shown += "\\\\"; break;
        case '"': shown += "\\\""; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
                shown += hex;
            } else {
                shown += c;
            }
        }
    }
    return shown;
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

run_result run(std::string_view program, const std::vector<step>& steps, const run_options& options)
{
    return run_executable(program_path(program), steps, options);
}

run_result run_executable(const std::filesystem::path& executable, const std::vector<step>& steps,
                          const run_options& options)
{
    std::signal(SIGPIPE, SIG_IGN);
    const streams standard = options.terminal ? terminal() : pipes();
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        fail_system("pipe2");
    }
    const pid_t child =
        start(executable, options, standard.program_input, standard.program_output, errors[1]);
    note(now_running().groups, child);
    ::close(standard.program_input);
    if (standard.program_output != standard.program_input) {
        ::close(standard.program_output);
    }
    ::close(errors[1]);
    int to_program = standard.to_program;
    int from_output = standard.from_output;
    int from_errors = errors[0];
    ::fcntl(to_program, F_SETFL, O_NONBLOCK);
    if (!options.output_path.empty()) {
        close_if_open(from_output);
    }

    run_result result;
    const auto deadline = clock::now() + options.time_limit;
    std::size_t next_step = 0;
    std::string expected_so_far;
    std::string pending;
    bool diverged = false;
    bool at_line_start = true; // on a terminal: what was typed last ends a line
    bool end_of_file_typed = !options.terminal;

    while (true) {
        // Send the next answer once the program has printed everything its step waits for.
        while (pending.empty() && next_step < steps.size() && !diverged) {
            const std::string wanted = expected_so_far + steps[next_step].output;
            const std::size_t common = std::min(wanted.size(), result.output.size());
            if (result.output.compare(0, common, wanted, 0, common) != 0) {
                diverged = true;
            } else if (result.output.size() >= wanted.size() || from_output < 0) {
                expected_so_far = wanted;
                pending = steps[next_step].answer;
                ++next_step;
            } else {
                break;
            }
        }
        const bool all_sent = pending.empty() && (next_step == steps.size() || diverged);
        if (all_sent && !end_of_file_typed && to_program >= 0) {
            pending = end_of_file_keys(at_line_start);
            end_of_file_typed = true;
        } else if (all_sent) {
            close_if_open(to_program);
        }
        if (from_output < 0 && from_errors < 0) {
            break;
        }

        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0) {
            result.timed_out = true;
            break;
        }
        pollfd watched[3];
        nfds_t count = 0;
        for (const int descriptor : {from_output, from_errors}) {
            if (descriptor >= 0) {
                watched[count++] = {descriptor, POLLIN, 0};
            }
        }
        if (to_program >= 0 && !pending.empty()) {
            watched[count++] = {to_program, POLLOUT, 0};
        }
        if (::poll(watched, count, static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail_system("poll");
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) {
                continue;
            }
            if (watched[i].fd == to_program) {
                const ssize_t written = ::write(to_program, pending.data(), pending.size());
                if (written > 0) {
                    at_line_start = pending[static_cast<std::size_t>(written) - 1] == '\n';
                    pending.erase(0, static_cast<std::size_t>(written));
                } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                    // The program no longer reads: what it has not read stays untyped.
                    pending.clear();
                    next_step = steps.size();
                    close_if_open(to_program);
                }
                continue;
            }
            char chunk[65536];
            const ssize_t got = ::read(watched[i].fd, chunk, sizeof chunk);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            const bool is_output = watched[i].fd == from_output;
            if (got <= 0) {
                close_if_open(is_output ? from_output : from_errors);
                continue;
            }
            (is_output ? result.output : result.errors)
                .append(chunk, static_cast<std::size_t>(got));
            if (result.output.size() + result.errors.size() > options.output_limit) {
                result.too_much_output = true;
            }
        }
        if (result.too_much_output) {
            break;
        }
    }
    if (!diverged && pending.empty() && next_step < steps.size()) {
        result.stalled_step = static_cast<int>(next_step);
    }

    // Both streams are closed or the run is over: wait for the exit until the deadline.
    int status = 0;
    pid_t ended = 0;
    while (!result.timed_out && !result.too_much_output &&
           (ended = ::waitpid(child, &status, WNOHANG)) == 0) {
        if (clock::now() >= deadline) {
            result.timed_out = true;
            break;
        }
        ::usleep(1000);
    }
    if (ended != child) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    forget(now_running().groups, child);
    close_if_open(to_program);
    close_if_open(from_output);
    close_if_open(from_errors);
    if (ended == child && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status) && ended == child) {
        result.signal = WTERMSIG(status);
    }
    return result;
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

} // namespace harness
