#include "process.hpp"

#include "box.hpp"
#include "under_way.hpp"

#include <cstdlib>

namespace runner {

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
    box one(executable, options);
    return one.run(steps, options);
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

void end_all_runs()
{
    under_way::end_all();
}

} // namespace runner
