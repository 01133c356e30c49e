#include "process.hpp"

#include "pump.hpp"
#include "reaper.hpp"
#include "start.hpp"
#include "streams.hpp"
#include "under_way.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

using clock = std::chrono::steady_clock;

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

} // namespace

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
               const run_options& given)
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
    std::optional<ending> stopped = pump(child,
                                         std::move(standard.to_program),
                                         std::move(standard.from_output),
                                         std::move(from_errors),
                                         options,
                                         feeder,
                                         result)
                                        .run(deadline);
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

std::string sandbox_unavailable()
{
    if (std::string missing = sandbox_setup_unavailable(); !missing.empty()) {
        return missing;
    }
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
    std::string pattern = (std::filesystem::temp_directory_path() / "dialogue-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    where = pattern;
    under_way::note_directory(where);
}

temporary_directory::~temporary_directory()
{
    under_way::forget_directory(where);
    std::error_code ignored;
    std::filesystem::remove_all(where, ignored);
}

void end_all_runs()
{
    under_way::end_all();
}

} // namespace runner
