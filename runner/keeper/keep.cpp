#include "keep.hpp"

#include "runner/keeper_protocol.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <linux/close_range.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace runner::keeper {

namespace {

// Where the child of the fork failed before the program ran, written on the pipe that its exec
// closes.
struct start_failure {
    report::stage failed = report::stage::exec;
    int error = 0;
};

// A run under way: its program, and what the processes of the run collected so far took.
struct run_under_way {
    pid_t program = -1;
    bool ended = false;
    int wait_status = 0;
    std::chrono::microseconds cpu_time{};
    std::size_t peak_memory = 0;
};

// The child's side of the fork: no signal blocked or ignored, a process group of its own, the
// run's limits, folder and streams, then the program.
[[noreturn]] void become_the_program(run_request& request, const stream_descriptors& streams,
                                     int told)
{
    const auto fail = [told](report::stage stage) {
        const start_failure failure{stage, errno};
        [[maybe_unused]] const ssize_t written = ::write(told, &failure, sizeof failure);
        ::_exit(stage == report::stage::exec ? 127 : 126);
    };
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::signal(SIGPIPE, SIG_DFL);
    ::setpgid(0, 0);
    for (const resource_limit& limit : request.limits) {
        if (::setrlimit(limit.resource, &limit.value) != 0) {
            fail(report::stage::limits);
        }
    }
    if (::chdir(request.directory.c_str()) != 0) {
        fail(report::stage::set_up);
    }
    for (int stream = 0; stream < 3; ++stream) {
        if (::dup2(streams[static_cast<std::size_t>(stream)], stream) < 0) {
            fail(report::stage::set_up);
        }
    }
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        fail(report::stage::set_up);
    }
    for (const int stream : request.closed) {
        ::close(stream);
    }
    std::vector<char*> arguments = pointers_to(request.command);
    std::vector<char*> environment = pointers_to(request.environment);
    ::execve(arguments[0], arguments.data(), environment.data());
    fail(report::stage::exec);
    ::_exit(127);
}

// What the child said before its exec: nothing when the exec worked.
std::optional<start_failure> failure_told(int told)
{
    start_failure failure;
    ssize_t got = -1;
    do {
        got = ::read(told, &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    return got == sizeof failure ? std::optional(failure) : std::nullopt;
}

void collect(run_under_way& run, pid_t process, int wait_status, const rusage& usage)
{
    const auto microseconds = [](const timeval& time) {
        return std::chrono::microseconds(time.tv_sec * 1'000'000 + time.tv_usec);
    };
    run.cpu_time += microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
    run.peak_memory =
        std::max(run.peak_memory, static_cast<std::size_t>(std::max(usage.ru_maxrss, 0L)) * 1024);
    if (process == run.program) {
        run.ended = true;
        run.wait_status = wait_status;
    }
}

// Collects every process of the run that has ended, without waiting.
void collect_the_ended(run_under_way& run)
{
    int status = 0;
    rusage usage{};
    for (pid_t ended = ::wait4(-1, &status, WNOHANG, &usage); ended > 0;
         ended = ::wait4(-1, &status, WNOHANG, &usage)) {
        collect(run, ended, status, usage);
    }
}

// The keeper's children, as /proc tells them: the program, and what a run left behind that came
// to the keeper as their subreaper.
std::vector<pid_t> children()
{
    std::ifstream listed("/proc/self/task/" + std::to_string(::getpid()) + "/children");
    std::vector<pid_t> found;
    for (pid_t each = 0; listed >> each;) {
        found.push_back(each);
    }
    return found;
}

// Sends SIGKILL to every process of the run: in a sandbox, every other process in it.
void kill_the_run(const run_under_way& run, bool first_in_box)
{
    if (first_in_box) {
        ::kill(-1, SIGKILL);
        return;
    }
    if (run.program > 0) {
        ::kill(-run.program, SIGKILL);
    }
    for (const pid_t each : children()) {
        ::kill(each, SIGKILL);
    }
}

// Ends every process that the run still has, and collects each.
void end_the_run(run_under_way& run, bool first_in_box)
{
    while (true) {
        kill_the_run(run, first_in_box);
        int status = 0;
        rusage usage{};
        const pid_t ended = ::wait4(-1, &status, 0, &usage);
        if (ended > 0) {
            collect(run, ended, status, usage);
        } else if (errno != EINTR) {
            return;
        }
    }
}

// Takes the signals that have come on the descriptor.
void drain(int signals)
{
    signalfd_siginfo taken{};
    while (::read(signals, &taken, sizeof taken) == sizeof taken) {
    }
}

// Starts the run, tells the runner, waits for the program's end while the runner may ask for
// the run's end, ends what is left of it and reports: false when the runner has gone.
bool keep_one(int control, int signals, run_request& request, const stream_descriptors& streams,
              bool first_in_box)
{
    int told[2];
    if (::pipe2(told, O_CLOEXEC) != 0) {
        return send_message(control,
                            encoded(report{.what = report::kind::cannot_start,
                                           .failed = report::stage::set_up,
                                           .error = errno}));
    }
    run_under_way run;
    run.program = ::fork();
    if (run.program == 0) {
        become_the_program(request, streams, told[1]);
    }
    const int fork_error = errno;
    ::close(told[1]);
    for (const int each : streams) {
        ::close(each);
    }
    const std::optional<start_failure> failure =
        run.program < 0 ? start_failure{report::stage::set_up, fork_error} : failure_told(told[0]);
    ::close(told[0]);
    const report started = failure ? report{.what = report::kind::cannot_start,
                                            .failed = failure->failed,
                                            .error = failure->error}
                                   : report{.what = report::kind::started};
    bool runner_here = send_message(control, encoded(started));
    if (run.program < 0) {
        return runner_here;
    }
    while (runner_here && !run.ended) {
        std::array<pollfd, 2> watched = {{{control, POLLIN, 0}, {signals, POLLIN, 0}}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        if (watched[1].revents != 0) {
            drain(signals);
        }
        collect_the_ended(run);
        if (!run.ended && watched[0].revents != 0) {
            const std::optional<received> asked = receive_message(control);
            for (const int each : asked ? asked->descriptors : std::vector<int>{}) {
                ::close(each);
            }
            if (!asked) {
                runner_here = false;
            } else if (asked->message == stop) {
                kill_the_run(run, first_in_box);
            }
        }
    }
    end_the_run(run, first_in_box);
    return runner_here && send_message(control,
                                       encoded(report{.what = report::kind::ended,
                                                      .wait_status = run.wait_status,
                                                      .cpu_time = run.cpu_time,
                                                      .peak_memory = run.peak_memory}));
}

} // namespace

int keep_runs(int control, bool first_in_box)
{
    ::fcntl(control, F_SETFD, FD_CLOEXEC);
    // Nothing of the runs may look into the keeper, nor write on its control socket through it.
    ::prctl(PR_SET_DUMPABLE, 0);
    if (!first_in_box) {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t child_ended;
    ::sigemptyset(&child_ended);
    ::sigaddset(&child_ended, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &child_ended, nullptr);
    const int signals = ::signalfd(-1, &child_ended, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) {
        return 126;
    }
    while (const std::optional<received> asked = receive_message(control)) {
        std::optional<run_request> request = decoded_request(asked->message);
        if (!request || asked->descriptors.size() != 3) {
            for (const int each : asked->descriptors) {
                ::close(each);
            }
            continue;
        }
        const stream_descriptors streams = {
            asked->descriptors[0], asked->descriptors[1], asked->descriptors[2]};
        if (!keep_one(control, signals, *request, streams, first_in_box)) {
            break;
        }
    }
    run_under_way none;
    end_the_run(none, first_in_box);
    return 0;
}

} // namespace runner::keeper
