#include "pump.hpp"

#include "deadline.hpp"
#include "sampling.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace runner {

namespace {

using clock = std::chrono::steady_clock;

// How long a program is quiet before the runner looks whether it waits for input; how often it
// looks at its processes at most, and at the files of its folder.
constexpr std::chrono::milliseconds quiet_before_a_look = 100ms;
constexpr std::chrono::milliseconds longest_between_looks = 100ms;
constexpr std::chrono::milliseconds between_walks = 100ms;
// How often it looks at least, when the processes could spend the processor time left before
// the next look.
constexpr std::chrono::milliseconds shortest_between_looks = 10ms;
// The most that one turn of the loop takes from a stream.
constexpr std::size_t taken_at_once = std::size_t{1} << 20;
// A pipe holds what the program wrote as soon as its write returns; a terminal hands it to the
// runner's side a little later, and later still on a busy machine. Before the runner concludes
// that a program waits for input without having printed its prompt, it takes everything there
// is, then waits this long for more.
constexpr std::chrono::milliseconds hand_over_grace = 100ms;
// At each look, a budgeted run's grant is grown ahead of what its processes take by twice what
// they took since the last look, and at least by this much, should the next look come later than
// this one did. The run gives way only when the budget cannot grow its grant to what they take
// and as much again as they took since the last look: what they take by the next look, at the
// pace seen.
constexpr std::size_t least_ahead = 64 * mebibyte;
// Where the expected output is known, the start of the output that matched it is given up in
// parts at least this large: the expected output holds it already.
constexpr std::size_t elided_at_once = std::size_t{1} << 20;
// Of the processes inside a sandbox, the keeper counts toward the process limit, besides the
// run's own.
constexpr std::size_t the_keeper = 1;

void do_not_block(const descriptor& end)
{
    if (end.is_open()) {
        ::fcntl(end.get(), F_SETFL, ::fcntl(end.get(), F_GETFL) | O_NONBLOCK);
    }
}

// Reads what the source holds now into into, without waiting, and closes it at its end: whether
// it read anything.
bool read_some(descriptor& source, std::string& into)
{
    char chunk[65536];
    ssize_t got = ::read(source.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EIO) {
        // A terminal's side of the runner reads EIO once the program's side is closed, and can
        // read it while the last lines that the program wrote before it ended are still on their
        // way through the terminal: a read after the EIO waits for them. Only when that read
        // finds nothing either has the output ended.
        got = ::read(source.get(), chunk, sizeof chunk);
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return false;
    }
    if (got <= 0) {
        source.close();
        return false;
    }
    into.append(chunk, static_cast<std::size_t>(got));
    return true;
}

// The time until the next look: soon enough that the processes, each busy all the while, cannot
// spend the processor time that the run has left before it.
std::chrono::milliseconds until_the_next_look(std::chrono::milliseconds limit,
                                              std::chrono::milliseconds used, std::size_t processes)
{
    if (limit.count() == 0) {
        return longest_between_looks;
    }
    const auto each =
        std::max(limit - used, 0ms) / static_cast<long>(std::max(processes, std::size_t{1}));
    return std::clamp(each, shortest_between_looks, longest_between_looks);
}

} // namespace

pump::pump(pid_t keeper, descriptor to_program, descriptor from_output, descriptor from_errors,
           const run_options& options, answer_feeder& feeder, run_result& result,
           memory_budget::grant* grant)
    : keeper(keeper),
      collected_before(collected_time(keeper)),
      to_program(std::move(to_program)),
      from_output(std::move(from_output)),
      from_errors(std::move(from_errors)),
      options(options),
      feeder(feeder),
      result(result),
      next_look(clock::now() +
                until_the_next_look(options.limit.cpu_time, 0ms, at_most_by_the_next_look(1))),
      next_walk(clock::now() + between_walks),
      last_ready(clock::now()),
      grant(grant)
{
    for (const descriptor* end : {&this->to_program, &this->from_output, &this->from_errors}) {
        do_not_block(*end);
    }
}

std::optional<ending> pump::run(clock::time_point deadline)
{
    while (true) {
        feeder.printed(result.output, !from_output.is_open());
        if (feeder.finished()) {
            to_program.close();
        }
        if (!from_output.is_open() && !from_errors.is_open()) {
            // A program that ends soon after it filled its folder is held to its limit too.
            return judge_folder();
        }
        const std::chrono::milliseconds left = left_until(deadline);
        if (left.count() == 0) {
            return ending::wall_time;
        }
        const int count = wait_for_bytes(std::min(left, left_until(next_look)));
        if (count < 0) {
            continue;
        }
        const auto now = clock::now();
        if (count > 0) {
            last_ready = now;
        }
        if (count == 0 || now >= next_look) {
            if (const auto stop = look(now - last_ready >= quiet_before_a_look)) {
                // What it printed before it was stopped belongs in its report.
                take_what_is_there();
                return stop;
            }
            if (gave_way_to_others) {
                return std::nullopt;
            }
        }
        if (count > 0) {
            type();
            take(from_output, result.output);
            take(from_errors, result.errors);
        }
        if (const auto stop = judge_output()) {
            return stop;
        }
    }
}

std::optional<ending> pump::look(bool quiet)
{
    const auto now = clock::now();
    const std::vector<pid_t> processes = processes_below(keeper);
    sample taken = sample_of(processes);
    taken.cpu_time += collected_time(keeper) - collected_before;
    const limits& limit = options.limit;
    next_look = now + until_the_next_look(limit.cpu_time,
                                          taken.cpu_time,
                                          at_most_by_the_next_look(processes.size()));
    result.cpu_time = std::max(result.cpu_time, taken.cpu_time);
    if (options.confined && limit.processes > 0 &&
        processes.size() + the_keeper >= limit.processes) {
        result.reached_process_limit = true;
    }
    if (const auto stop = over_its_limits(taken)) {
        // Each of its processes spends more until it is ended: they are ended now, before the
        // run's end looks for them again.
        for (const pid_t each : processes) {
            ::kill(each, SIGKILL);
        }
        return stop;
    }
    if (grant != nullptr && !grant_grown(taken.memory)) {
        for (const pid_t each : processes) {
            ::kill(each, SIGKILL);
        }
        gave_way_to_others = true;
        return std::nullopt;
    }
    if (now >= next_walk) {
        next_walk = now + between_walks;
        if (const auto stop = judge_folder()) {
            return stop;
        }
    }
    if (quiet && awaiting_a_prompt() && waits_without_its_prompt(processes)) {
        return ending::waiting_for_input;
    }
    return std::nullopt;
}

std::optional<ending> pump::over_its_limits(const sample& taken) const
{
    const limits& limit = options.limit;
    // Memory first: a run that takes much of it also spends processor time on it.
    if (limit.memory > 0 && taken.memory > limit.memory) {
        return ending::memory;
    }
    if (limit.cpu_time.count() > 0 && taken.cpu_time >= limit.cpu_time) {
        return ending::cpu_time;
    }
    return std::nullopt;
}

bool pump::grant_grown(std::size_t memory)
{
    const std::size_t growth = memory - std::min(memory, memory_at_the_last_look);
    memory_at_the_last_look = memory;
    // Past its limit the run is stopped: the grant never needs more.
    const std::size_t most =
        options.limit.memory > 0 ? options.limit.memory : std::numeric_limits<std::size_t>::max();
    return grant->grow(std::min(most, memory + growth),
                       std::min(most, memory + std::max(least_ahead, 2 * growth)));
}

std::size_t pump::at_most_by_the_next_look(std::size_t seen) const
{
    return options.confined ? std::max<std::size_t>(seen, options.limit.processes) : seen;
}

std::optional<ending> pump::judge_folder() const
{
    const limits& limit = options.limit;
    if (limit.folder == 0 && limit.folder_entries == 0) {
        return std::nullopt;
    }
    // A confined run's /tmp is a folder of the run's own, as its work folder is: the two are
    // held to the limits together.
    std::vector<std::filesystem::path> folders = {options.directory};
    if (options.confined) {
        folders.push_back(options.confined->tmp);
    }
    const folder_usage usage = usage_of_folders(folders, limit.folder, limit.folder_entries);
    if (limit.folder > 0 && usage.bytes > limit.folder) {
        return ending::folder;
    }
    if (limit.folder_entries > 0 && usage.entries > limit.folder_entries) {
        return ending::folder_entries;
    }
    return std::nullopt;
}

bool pump::waits_without_its_prompt(const std::vector<pid_t>& processes)
{
    std::vector<std::pair<pid_t, std::string>> readers;
    for (const pid_t each : processes) {
        if (std::string where = read_of_standard_input(each); !where.empty()) {
            readers.emplace_back(each, std::move(where));
        }
    }
    if (readers.empty()) {
        return false;
    }
    // Whatever the program wrote before it blocked in that read is in the pipe by now, or on its
    // way through the terminal.
    take_what_is_there();
    const auto grace_over = clock::now() + hand_over_grace;
    while (awaiting_a_prompt() && (from_output.is_open() || from_errors.is_open())) {
        const std::chrono::milliseconds left = left_until(grace_over);
        if (left.count() == 0) {
            break;
        }
        if (wait_for_bytes(left) > 0) {
            take_what_is_there();
        }
    }
    if (!awaiting_a_prompt()) {
        return false;
    }
    // Nothing woke the program in the meantime: it is still in the very read it was in, so
    // that all it wrote before it is taken, and no prompt was among it.
    return std::all_of(readers.begin(), readers.end(), [](const auto& reader) {
        return read_of_standard_input(reader.first) == reader.second;
    });
}

bool pump::awaiting_a_prompt() const
{
    return feeder.stalled_step() && feeder.due().empty();
}

void pump::take_what_is_there()
{
    for (const auto& [source, into] :
         {std::pair(&from_output, &result.output), std::pair(&from_errors, &result.errors)}) {
        while (source->is_open() && !judge_output() && read_some(*source, *into)) {
        }
    }
    feeder.printed(result.output, !from_output.is_open());
}

int pump::wait_for_bytes(std::chrono::milliseconds left)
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
        throw std::system_error(errno, std::generic_category(), "poll");
    }
    ready.clear();
    for (nfds_t i = 0; i < count; ++i) {
        if (watched[i].revents != 0) {
            ready.insert(watched[i].fd);
        }
    }
    return count_ready;
}

void pump::type()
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

void pump::take(descriptor& source, std::string& into)
{
    if (!source.is_open() || !ready.contains(source.get())) {
        return;
    }
    // What the pipe holds, up to a pipe's worth: fewer turns of the loop for a program that
    // prints much, and a bound, so that the other stream and the looks still get their turn.
    const std::size_t before = into.size();
    while (source.is_open() && into.size() - before < taken_at_once && read_some(source, into)) {
    }
}

std::optional<ending> pump::judge_output()
{
    if (options.limit.output > 0 &&
        result.output_size() + result.errors.size() > options.limit.output) {
        return ending::output;
    }
    if (options.expected_output == nullptr) {
        return std::nullopt;
    }
    const bool past_the_difference = cannot_match(*options.expected_output);
    if (past_the_difference && options.stop_at_a_difference) {
        return ending::diverged;
    }
    keep_what_a_report_needs();
    return std::nullopt;
}

bool pump::cannot_match(const std::string& expected)
{
    const std::string& output = result.output;
    const std::size_t elided = result.output_elided;
    if (!differs_at) {
        const std::size_t printed = elided + output.size();
        const std::size_t common = std::min(expected.size(), printed);
        while (matched < common && expected[matched] == output[matched - elided]) {
            ++matched;
        }
        if (matched < common || printed > expected.size()) {
            differs_at = matched;
        }
    }
    return differs_at && result.output_size() > *differs_at + shown_past_a_difference;
}

void pump::keep_what_a_report_needs()
{
    std::string& output = result.output;
    if (differs_at) {
        const std::size_t kept =
            std::max(*differs_at + shown_past_a_difference, output_kept_whole) -
            result.output_elided;
        if (output.size() > kept) {
            result.output_dropped += output.size() - kept;
            output.resize(kept);
        }
        return;
    }
    // While answers are still to be typed, the feeder reads the whole output.
    const std::size_t elidable = matched - result.output_elided;
    if (feeder.finished() && elidable >= elided_at_once) {
        output.erase(0, elidable);
        result.output_elided = matched;
    }
}

} // namespace runner
