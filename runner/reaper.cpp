#include "reaper.hpp"

#include "deadline.hpp"
#include "sampling.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>

namespace runner {

namespace {

using clock = std::chrono::steady_clock;

std::chrono::milliseconds milliseconds_of(const timeval& time)
{
    return std::chrono::milliseconds(time.tv_sec * 1000 + time.tv_usec / 1000);
}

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

} // namespace

reaper::reaper(pid_t child)
    : child(child),
      process(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)))
{
    if (!process.is_open()) {
        throw std::system_error(errno, std::generic_category(), "pidfd_open");
    }
}

bool reaper::ended_by(clock::time_point deadline) const
{
    while (true) {
        pollfd watched = {process.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left_until(deadline).count()));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

void reaper::end_and_collect(bool ended, bool confined, run_result& result) const
{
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
    result.cpu_time = std::max(result.cpu_time,
                               milliseconds_of(usage.ru_utime) + milliseconds_of(usage.ru_stime));
    result.own_peak_memory = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    if (!ended) {
        return;
    }
    if (confined) {
        const confined_exit how = confined_ending(status);
        result.status = how.status;
        result.signal = how.signal;
    } else if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

} // namespace runner
