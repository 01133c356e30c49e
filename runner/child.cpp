#include "start.hpp"

#include "fork_lock.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

// Makes this process the one that the kernel ends first, should the machine run out of memory
// all the same: a program of a run, and never the tool that runs it. Any process may raise its
// own score; where /proc cannot be written, the score stays as it is.
void be_ended_first_when_memory_runs_out()
{
    constexpr std::string_view highest = "1000";
    const int score = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (score >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(score, highest.data(), highest.size());
        ::close(score);
    }
}

// Writes text on standard error with nothing but a system call, as the child of a fork may.
void tell(std::string_view text)
{
    [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
}

// The child's side of the fork: its own process group, so that a time-out can end all of it,
// no signal blocked or ignored whatever this process does, and the three streams as its only
// descriptors, but for those that a confined command binds into its sandbox: the others are
// marked close-on-exec here, and child_setup::apply() takes the mark off those.
[[noreturn]] void become_program(const start_plan& plan, const run_options& options, int input,
                                 int output, int errors)
{
    ::setpgid(0, 0);
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    be_ended_first_when_memory_runs_out();
    if (!plan.confined && !set_limits(plan.held)) {
        tell(plan.cannot_limit);
        ::_exit(126);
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
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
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
    tell(reason);
    tell("\n");
    ::_exit(127);
}

} // namespace

pid_t start(const start_plan& plan, const run_options& options, int input, int output, int errors)
{
    pid_t child = -1;
    {
        const std::shared_lock no_file_being_written(fork_lock());
        child = ::fork();
    }
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (child == 0) {
        become_program(plan, options, input, output, errors);
    }
    // Both sides set the group, so that it exists before either goes on: a time-out that comes
    // at once still finds a group to end.
    ::setpgid(child, child);
    return child;
}

} // namespace runner
