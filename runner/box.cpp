#include "box.hpp"

#include "deadline.hpp"
#include "keeper_protocol.hpp"
#include "memory_budget.hpp"
#include "pump.hpp"
#include "sampling.hpp"
#include "spawn.hpp"
#include "streams.hpp"
#include "under_way.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace runner {

// How a run that started ended: the ending that the runner stopped it for, if it did, and the
// keeper's report of its end, if it gave one.
struct run_end {
    std::optional<ending> stopped;
    std::optional<keeper::report> report;
};

namespace {

namespace fs = std::filesystem;
using clock = std::chrono::steady_clock;

// How long a keeper may take to start a program, on a machine as busy as it gets: none of it
// counts toward the run's limits.
constexpr std::chrono::seconds longest_start = 60s;
// How long a keeper may take to end a run that it is asked to end, and itself at the end.
constexpr std::chrono::seconds longest_end = 5s;

const fs::path keeper_path = RUNNER_KEEPER;

// The runs of this process so far, and the processor time of their processes in microseconds.
std::atomic<std::size_t> runs_so_far = 0;
std::atomic<std::int64_t> cpu_of_runs = 0;

[[noreturn]] void fail_system(int error, const std::string& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// What a budgeted run is admitted with: enough for most compiles and runs until the first look
// at their processes grows it.
constexpr std::size_t first_grant = 64 * mebibyte;

// How a run that the runner did not stop ended: by itself, or by a signal, which RLIMIT_CPU and
// RLIMIT_FSIZE send for the limits they hold each process to (for the processor time SIGXCPU,
// then SIGKILL a second later).
ending ending_of(const run_result& result, const limits& limit)
{
    if (result.signal == SIGXCPU || (result.signal == SIGKILL && limit.cpu_time.count() > 0 &&
                                     result.cpu_time >= limit.cpu_time)) {
        return ending::cpu_time;
    }
    if (result.signal == SIGXFSZ) {
        return ending::file_size;
    }
    return result.signal != 0 ? ending::signalled : ending::exited;
}

// Whether the process (a pidfd) ends by the deadline.
bool ends_by(const descriptor& process, clock::time_point deadline)
{
    while (true) {
        pollfd watched = {process.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left_until(deadline).count()));
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

// The environment of a run: in a sandbox PATH, LANG, HOME and, on a terminal, TERM, then the
// settings of the box and of the run; unconfined, this process's own and the run's settings.
std::vector<std::string> environment_of(const std::optional<confinement>& confined,
                                        const run_options& options)
{
    std::vector<std::string> settings;
    if (confined) {
        settings = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8", "HOME=" + std::string(work_inside)};
        if (options.terminal) {
            settings.emplace_back("TERM=dumb");
        }
        settings.insert(settings.end(), confined->environment.begin(), confined->environment.end());
    } else {
        for (char** setting = environ; *setting != nullptr; ++setting) {
            settings.emplace_back(*setting);
        }
    }
    settings.insert(settings.end(), options.environment.begin(), options.environment.end());
    return settings;
}

// The limits that each process of the run is held to; in a sandbox, where the uid is the run's
// own, the processes too.
std::vector<resource_limit> limits_of(const limits& limit, bool confined)
{
    std::vector<resource_limit> held = held_limits(limit);
    if (confined && limit.processes != 0) {
        const rlim_t processes = limit.processes;
        held.push_back({RLIMIT_NPROC, {processes, processes}});
    }
    return held;
}

// What the runner says where the keeper could not start the program, as the tool names itself.
std::string cannot_start(const keeper::report& told, const std::string& path)
{
    const std::string tool = program_invocation_short_name;
    switch (told.failed) {
    case keeper::report::stage::limits: return tool + ": cannot limit the resources of " + path;
    case keeper::report::stage::set_up: return tool + ": cannot set up " + path;
    case keeper::report::stage::exec: break;
    }
    // strerrordesc_np gives the reason without the locale's translation.
    return tool + ": cannot start " + path + ": " + ::strerrordesc_np(told.error);
}

// The result of a run that started, from its end: the processor time, the memory and the wait
// status that the keeper collected, and the ending, the runner's where it stopped the run.
void record_the_end(run_result& result, const run_end& end)
{
    ++runs_so_far;
    if (end.report && end.report->what == keeper::report::kind::ended) {
        cpu_of_runs += end.report->cpu_time.count();
        result.cpu_time =
            std::max(result.cpu_time,
                     std::chrono::duration_cast<std::chrono::milliseconds>(end.report->cpu_time));
        result.own_peak_memory = end.report->peak_memory;
        const int status = end.report->wait_status;
        if (!end.stopped && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        } else if (!end.stopped && WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }
    result.ending = end.stopped ? *end.stopped : ending_of(result, result.limit);
}

} // namespace

run_costs costs_so_far()
{
    return {runs_so_far, std::chrono::milliseconds(cpu_of_runs / 1000)};
}

box::box(const fs::path& executable, const run_options& options)
    : executable(executable),
      inside(executable.string())
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        fail_system(errno, "socketpair");
    }
    control = descriptor(ends[0]);
    const descriptor keeper_end(ends[1]);
    // A request holds the run's command line and environment: room for as much as the system
    // lets this process have, where it does.
    const int room = static_cast<int>(keeper::longest_message);
    ::setsockopt(control.get(), SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    auto [errors_read, errors_write] = pipe_ends();
    errors = std::move(errors_read);
    const std::string control_number = std::to_string(keeper_end.get());
    std::vector<std::string> words = {
        "keeper", "--control", control_number, "--parent", std::to_string(::getpid())};
    std::vector<int> passed = {keeper_end.get()};
    std::optional<bindings> paths;
    if (options.confined) {
        confined = *options.confined;
        confined->work = options.directory;
        // A /tmp of the box's own, unless the caller gave one.
        if (confined->tmp.empty()) {
            confined->tmp = tmp.emplace().path();
        }
        // The system's own programs (the compilers) are in the sandbox already; any other is
        // bound at a path of the sandbox's own, under its name.
        if (!executable.string().starts_with("/usr/")) {
            inside = std::string(programs_inside) + "/" + executable.filename().string();
            confined->read_only.push_back({executable, inside});
        }
        confined->read_only.push_back({keeper_path, std::string(keeper_inside)});
        paths.emplace(*confined);
        for (const bound_path& each : paths->bound()) {
            if (each.tree.is_open()) {
                words.insert(words.end(),
                             {"--attach",
                              std::to_string(each.tree.get()),
                              each.reachable,
                              each.folder ? "folder" : "file"});
            }
            words.insert(words.end(), {"--pass", std::to_string(each.handed())});
            passed.push_back(each.handed());
        }
        if (paths->change_user()) {
            slot_user = paths->user();
            words.insert(words.end(), {"--user", std::to_string(*slot_user)});
        }
        const confined_start start = confined_command(
            *confined,
            *paths,
            {std::string(keeper_inside), "--control", control_number, "--first-in-box"});
        words.insert(words.end(), {"--filter", "--", start.bwrap});
        words.insert(words.end(), start.line.begin(), start.line.end());
    }
    child = spawned(keeper_path, words, passed, errors_write.get());
    under_way::note_group(child);
    process = descriptor(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    if (!process.is_open()) {
        const int error = errno;
        ::kill(-child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        under_way::forget_group(child);
        fail_system(error, "pidfd_open");
    }
}

box::~box()
{
    // The keeper ends whatever is left of a run when the control socket closes, then itself.
    control.close();
    if (!ends_by(process, clock::now() + longest_end)) {
        ::kill(-child, SIGKILL);
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    ::kill(-child, SIGKILL);
    under_way::forget_group(child);
}

std::optional<std::string> box::next_report(clock::time_point deadline)
{
    while (control.is_open()) {
        pollfd watched = {control.get(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left_until(deadline).count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        std::optional<keeper::received> told = keeper::receive_message(control.get());
        if (!told) {
            control.close();
            return std::nullopt;
        }
        for (const int each : told->descriptors) {
            ::close(each);
        }
        return std::move(told->message);
    }
    return std::nullopt;
}

std::string box::why_it_failed()
{
    ends_by(process, clock::now() + longest_end);
    std::string said;
    ::fcntl(errors.get(), F_SETFL, O_NONBLOCK);
    char chunk[4096];
    for (ssize_t got = ::read(errors.get(), chunk, sizeof chunk); got > 0;
         got = ::read(errors.get(), chunk, sizeof chunk)) {
        said.append(chunk, static_cast<std::size_t>(got));
    }
    return said;
}

std::optional<std::string> box::end_the_run(pid_t keeper)
{
    for (const pid_t each : processes_below(keeper)) {
        ::kill(each, SIGKILL);
    }
    keeper::send_message(control.get(), keeper::stop);
    std::optional<std::string> ended = next_report(clock::now() + longest_end);
    if (!ended) {
        // A keeper that does not answer starts no more runs.
        control.close();
    }
    return ended;
}

pid_t box::keeper_process() const
{
    return confined ? first_child_of(child) : child;
}

run_result box::run(const std::vector<step>& steps, const run_options& options)
{
    memory_budget* const budget = budget_of_every_run();
    if (budget == nullptr) {
        return *attempt(steps, options, nullptr, false);
    }
    const std::size_t whole = budget->largest_grant(options.limit.memory);
    {
        memory_budget::grant first = budget->admit(std::min(first_grant, whole));
        if (std::optional<run_result> done = attempt(steps, options, &first, false)) {
            return std::move(*done);
        }
    }
    // A grant of all that the run may take never needs to grow.
    const memory_budget::grant all = budget->admit(whole);
    return *attempt(steps, options, nullptr, true);
}

run_options box::with_its_folders_ready(const run_options& given, bool again)
{
    // The run's folders are the box's: its work folder, and its /tmp, held to the limits too.
    run_options options = given;
    const fs::path folder = confined ? confined->work : options.directory;
    if (again) {
        empty_folder(folder);
    }
    if (options.prepare) {
        options.prepare(folder);
    }
    if (confined) {
        options.confined = confined;
        // Nothing of an earlier run in /tmp; what was put in the work folder since the box
        // started belongs to the run's uid, as the rest of the folder does.
        empty_folder(confined->tmp);
        if (slot_user) {
            hand_over(confined->work, *slot_user);
        }
    }
    return options;
}

keeper::run_request box::request_for(const run_options& options) const
{
    keeper::run_request request{.command = {inside},
                                .environment = environment_of(confined, options),
                                .directory = confined ? std::string(work_inside)
                                                      : options.directory.string(),
                                .limits = limits_of(options.limit, confined.has_value()),
                                .closed = options.closed};
    request.command.insert(
        request.command.end(), options.arguments.begin(), options.arguments.end());
    return request;
}

void box::ended_before_the_start(run_result& result)
{
    // bwrap or the keeper says why.
    control.close();
    result.errors = why_it_failed();
    int status = 0;
    result.status = ::waitpid(child, &status, WNOHANG) == child && WIFEXITED(status)
                        ? WEXITSTATUS(status)
                        : 126;
}

bool box::start(const run_options& options, run_streams& ends, run_result& result)
{
    const bool sent =
        keeper::send_message(control.get(),
                             keeper::encoded(request_for(options)),
                             {ends.input.get(), ends.output.get(), ends.errors.get()});
    const int send_error = errno;
    ends.input.close();
    ends.output.close();
    ends.errors.close();
    if (!sent && send_error == EMSGSIZE) {
        // Far more than any run of ours: the program is not started, as an exec would refuse it.
        result.errors = cannot_start({.what = keeper::report::kind::cannot_start,
                                      .failed = keeper::report::stage::exec,
                                      .error = E2BIG},
                                     executable.string()) +
                        "\n";
        result.status = 127;
        return false;
    }
    const std::optional<std::string> reply =
        sent ? next_report(clock::now() + longest_start) : std::nullopt;
    const std::optional<keeper::report> told =
        reply ? keeper::decoded_report(*reply) : std::nullopt;
    if (!told) {
        ended_before_the_start(result);
        return false;
    }
    // A program that the keeper could not start still ends as a run does, with its report.
    if (told->what == keeper::report::kind::cannot_start) {
        result.errors = cannot_start(*told, executable.string()) + "\n";
    }
    return true;
}

std::optional<run_end> box::pump_and_end(const std::vector<step>& steps, const run_options& options,
                                         run_streams& ends, memory_budget::grant* grant,
                                         run_result& result, clock::time_point started)
{
    const auto deadline = started + options.limit.wall_time;
    const pid_t keeper = keeper_process();
    // Unconfined, the program's group is its own, to be ended with the others should the tool be
    // stopped; confined, the box's is.
    const under_way::noted_group program(confined ? 0 : first_child_of(keeper));
    answer_feeder feeder(steps, options.terminal);
    pump pumped(keeper,
                std::move(ends.to_program),
                std::move(ends.from_output),
                std::move(ends.from_errors),
                options,
                feeder,
                result,
                grant);
    std::optional<ending> stopped = pumped.run(deadline);
    if (pumped.gave_way()) {
        // Its processes are ended already: the keeper collects what is left, and the run is to
        // be run again.
        end_the_run(keeper);
        return std::nullopt;
    }
    if (const auto stalled = feeder.stalled_step()) {
        result.stalled_step = static_cast<int>(*stalled);
    }
    return end_of_the_run(keeper, stopped, deadline);
}

run_end box::end_of_the_run(pid_t keeper, std::optional<ending> stopped, clock::time_point deadline)
{
    // Both streams are closed, or the run is to be stopped: its end, until the deadline.
    std::optional<std::string> ended;
    if (!stopped) {
        ended = next_report(deadline);
        if (!ended) {
            stopped = ending::wall_time;
        }
    }
    if (!ended) {
        ended = end_the_run(keeper);
    }
    return run_end{stopped, ended ? keeper::decoded_report(*ended) : std::nullopt};
}

std::optional<run_result> box::attempt(const std::vector<step>& steps, const run_options& given,
                                       memory_budget::grant* grant, bool again)
{
    const run_options options = with_its_folders_ready(given, again);
    run_result result;
    result.limit = options.limit;
    std::optional<run_streams> ends =
        run_streams_of(options.terminal, options.input_path, options.output_path);
    if (!ends) {
        result.errors = std::string(program_invocation_short_name) + ": cannot set up " +
                        executable.string() + "\n";
        result.status = 126;
        return result;
    }
    if (!start(options, *ends, result)) {
        return result;
    }
    const auto started = clock::now();
    const std::optional<run_end> end = pump_and_end(steps, options, *ends, grant, result, started);
    if (!end) {
        return std::nullopt;
    }
    record_the_end(result, *end);
    result.wall_time =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - started);
    return result;
}

} // namespace runner
