#include "process.hpp"

#include "memory_budget.hpp"
#include "pump.hpp"
#include "reaper.hpp"
#include "sampling.hpp"
#include "start.hpp"
#include "streams.hpp"
#include "under_way.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

using clock = std::chrono::steady_clock;

// What a budgeted run is admitted with: enough for most compiles and runs until the first look
// at their processes grows it.
constexpr std::size_t first_grant = 64 * mebibyte;

// How a run that the runner did not stop ended: by itself, or by a signal, which RLIMIT_CPU and
// RLIMIT_FSIZE send for the limits they hold each process to (for the processor time SIGXCPU,
// then SIGKILL a second later).
ending ending_of(const run_result& result, const limits& limit)
{
    // SIGKILL has other senders too, so it counts as the processor limit only if one was set and
    // used up. With cpu_time 2s, held_limits asks for 3s soft and 4s hard: a kill at 4s is
    // cpu_time, one at 1s is signalled.
    if (result.signal == SIGXCPU || (result.signal == SIGKILL && limit.cpu_time.count() > 0 &&
                                     result.cpu_time >= limit.cpu_time)) {
        return ending::cpu_time;
    }
    if (result.signal == SIGXFSZ) {
        return ending::file_size;
    }
    return result.signal != 0 ? ending::signalled : ending::exited;
}

// The process_folder while there is one, where temporary directories go.
struct placement {
    std::mutex lock;
    std::filesystem::path folder;
};

placement& place()
{
    static placement only;
    return only;
}

std::filesystem::path folder_for_temporaries()
{
    // The lock is held until the path has been copied out, so a process_folder made or ended in
    // another thread cannot change it midway.
    const std::scoped_lock hold(place().lock);
    return place().folder.empty() ? std::filesystem::temp_directory_path() : place().folder;
}

// The PID in the name NAME-PID-XXXXXX of a process_folder, or 0 when entry is not one.
pid_t owner_of(std::string_view entry, const std::string& name)
{
    constexpr std::size_t made_up = std::string_view("-XXXXXX").size();
    // For name "check", the entry "check-412-Ab3dEf" has 16 characters, more than 5 + 1 + 7, and a
    // dash at 16 - 7 = 9, which leaves "412" between the dashes.
    if (!entry.starts_with(name + "-") || entry.size() <= name.size() + 1 + made_up ||
        entry[entry.size() - made_up] != '-') {
        return 0;
    }
    const char* first = entry.data() + name.size() + 1;
    const char* last = entry.data() + entry.size() - made_up;
    pid_t owner = 0;
    const auto [end, failed] = std::from_chars(first, last, owner);
    // The whole middle must be a number, so "41x" gives 0, as does one too large for pid_t. Zero
    // and negatives are refused because kill would take them for process groups.
    return failed == std::errc() && end == last && owner > 0 ? owner : 0;
}

// Removes what processes that no longer run left in base: their folders NAME-PID-*, those of
// this uid alone, and not what a link of that name leads to.
void remove_left_behind(const std::filesystem::path& base, const std::string& name)
{
    std::error_code failed;
    // With the error code, a base that cannot be listed ends the loop instead of throwing.
    for (auto each = std::filesystem::directory_iterator(base, failed);
         !failed && each != std::filesystem::directory_iterator();
         each.increment(failed)) {
        const pid_t owner = owner_of(each->path().filename().string(), name);
        struct stat status {};
        if (owner == 0 || ::lstat(each->path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::geteuid()) {
            continue;
        }
        // Signal 0 only asks whether the process exists. Only ESRCH proves it gone: EPERM means it
        // runs under another user, and its folder stays.
        if (::kill(owner, 0) != 0 && errno == ESRCH) {
            remove_folder(each->path());
        }
    }
}

// One start of the run, with its grant of the budget if it is to grow one: the result, or
// nothing when the run gave way to the budget.
std::optional<run_result> attempt(const std::filesystem::path& executable,
                                  const std::vector<step>& steps, const run_options& given,
                                  memory_budget::grant* grant)
{
    const auto started = clock::now();
    // A confined run's /tmp, a folder of its own beside its work folder.
    std::optional<temporary_directory> tmp;
    run_options options = given;
    if (options.confined) {
        tmp.emplace();
        options.confined->tmp = tmp->path();
    }
    const auto deadline = started + options.limit.wall_time;
    const start_plan plan(executable, options);
    streams standard = options.terminal ? terminal() : pipes();
    auto [from_errors, program_errors] = pipe_ends();
    const int program_output = standard.program_output.is_open() ? standard.program_output.get()
                                                                 : standard.program_input.get();
    const pid_t child =
        start(plan, options, standard.program_input.get(), program_output, program_errors.get());
    under_way::note_group(child);
    const reaper collector(child);
    standard.program_input.close();
    standard.program_output.close();
    program_errors.close();
    if (!options.output_path.empty()) {
        standard.from_output.close();
    }

    run_result result;
    answer_feeder feeder(steps, options.terminal);
    pump pumped(child,
                std::move(standard.to_program),
                std::move(standard.from_output),
                std::move(from_errors),
                options,
                feeder,
                result,
                grant);
    std::optional<ending> stopped = pumped.run(deadline);
    if (pumped.gave_way()) {
        collector.end_and_collect(false, options.confined.has_value(), result);
        under_way::forget_group(child);
        return std::nullopt;
    }
    if (const auto stalled = feeder.stalled_step()) {
        result.stalled_step = static_cast<int>(*stalled);
    }

    // Both streams are closed, or the run is to be stopped: wait for the exit until the deadline.
    const bool ended = !stopped && collector.ended_by(deadline);
    if (!stopped && !ended) {
        stopped = ending::wall_time;
    }
    collector.end_and_collect(ended, options.confined.has_value(), result);
    under_way::forget_group(child);
    result.ending = stopped ? *stopped : ending_of(result, options.limit);
    result.wall_time =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - started);
    return result;
}

} // namespace

std::filesystem::path program_path(std::string_view program)
{
    std::filesystem::path folder;
    if (const char* setting = std::getenv("PROGRAMS_DIR"); setting != nullptr && *setting) {
        folder = setting;
    } else {
        // An executable at /opt/app/lib/tool gives /opt/app/bin.
        folder =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    }
    return std::filesystem::absolute(folder) / program;
}

run_result run(const std::filesystem::path& executable, const std::vector<step>& steps,
               const run_options& options)
{
    if (options.prepare) {
        options.prepare(options.directory);
    }
    memory_budget* const budget = budget_of_every_run();
    if (budget == nullptr) {
        return *attempt(executable, steps, options, nullptr);
    }
    const std::size_t whole = budget->largest_grant(options.limit.memory);
    {
        memory_budget::grant first = budget->admit(std::min(first_grant, whole));
        if (std::optional<run_result> done = attempt(executable, steps, options, &first)) {
            return std::move(*done);
        }
    }
    empty_folder(options.directory);
    if (options.prepare) {
        options.prepare(options.directory);
    }
    // A grant of all that the run may take never needs to grow.
    const memory_budget::grant all = budget->admit(whole);
    return *attempt(executable, steps, options, nullptr);
}

std::string sandbox_unavailable()
{
    if (std::string missing = sandbox_setup_unavailable(); !missing.empty()) {
        return missing;
    }
    // Setup that looks complete may still fail in use, so a real confined run decides. Exceptions
    // from it become the reason returned; an empty string means the sandbox works.
    try {
        const temporary_directory folder;
        const run_result trial =
            run("/usr/bin/true", {}, {.directory = folder.path(), .confined = confinement{}});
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
    // mkdtemp writes the final name over the Xs in place, hence a string of its own.
    std::string pattern = (folder_for_temporaries() / "dialogue-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    where = pattern;
    under_way::note_directory(where);
}

temporary_directory::~temporary_directory()
{
    under_way::forget_directory(where);
    remove_folder(where);
}

process_folder::process_folder(const std::string& name)
{
    const char* setting = std::getenv("TMPDIR");
    const std::filesystem::path base = setting != nullptr && *setting != '\0' ? setting : "/tmp";
    remove_left_behind(base, name);
    // This form has to match what owner_of parses, or later processes would not recognise the
    // folder as left behind.
    std::string pattern = (base / (name + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    where = pattern;
    under_way::note_directory(where);
    // Published last, once the folder exists. There is one such path per process, so a second
    // process_folder would replace the first.
    const std::scoped_lock hold(place().lock);
    place().folder = where;
}

process_folder::~process_folder()
{
    {
        // Cleared before the removal, so that no new temporary directory is placed in a folder
        // being deleted; the inner scope frees the lock before that slower work.
        const std::scoped_lock hold(place().lock);
        place().folder.clear();
    }
    under_way::forget_directory(where);
    remove_folder(where);
}

void end_all_runs()
{
    under_way::end_all();
}

} // namespace runner
