#include "programs.hpp"

#include "judge/judge.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace check {

namespace {

// How many lines of the compiler's messages a report keeps.
constexpr std::size_t error_lines = 10;

// The compiler's messages from the first line that reports an error, at most error_lines of
// them, or its first lines when none does. The linker names what it misses before its own line
// with "error" in it.
std::string first_errors(const std::string& messages)
{
    const std::size_t error =
        std::min(messages.find("error"), messages.find("undefined reference"));
    return text::lines_from(messages, error == std::string::npos ? 0 : error, error_lines);
}

// Runs the command in the folder, its standard output and standard error both into log, and
// returns whether it succeeded. posix_spawn, unlike fork, is safe beside the other threads.
bool succeeds(const std::vector<std::string>& command, const std::filesystem::path& folder,
              const std::filesystem::path& log)
{
    std::vector<char*> arguments;
    for (const std::string& word : command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int failed =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::ofstream(log) << command[0] << ": cannot start: " << std::strerror(failed) << "\n";
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The compiler's command, without its output file when executable is empty. The compiler runs
// in the folder, so that "." puts the folder on the include path.
std::vector<std::string> compile_command(const std::string& program, bool c_source,
                                         const build_settings& settings,
                                         const std::filesystem::path& executable)
{
    std::vector<std::string> command = {c_source ? "gcc" : "g++"};
    for (const std::string_view flag : c_source ? c_flags : cpp_flags) {
        command.emplace_back(flag);
    }
    if (settings.sanitize) {
        for (const std::string_view flag : sanitizer_flags) {
            command.emplace_back(flag);
        }
    }
    command.insert(command.end(), {"-I", "."});
    if (!executable.empty()) {
        command.insert(command.end(), {"-o", executable.string()});
    }
    command.push_back(program + (c_source ? ".c" : ".cpp"));
    if (c_source) {
        command.emplace_back("-lm");
    }
    return command;
}

bool is_file(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

build_result find_and_build(const std::string& program, const build_settings& settings)
{
    build_result build;
    const bool c_source = is_file(settings.folder / (program + ".c"));
    if (c_source || is_file(settings.folder / (program + ".cpp"))) {
        const auto executable = settings.compiled / program;
        const std::vector<std::string> command =
            compile_command(program, c_source, settings, executable);
        build.compile_command = "in " + settings.folder.string() + ": " +
                                text::joined(compile_command(program, c_source, settings, {}));
        const auto log = settings.compiled / (program + ".log");
        if (succeeds(command, settings.folder, log)) {
            build.what = build_result::state::ready;
            build.executable = executable;
        } else {
            build.what = build_result::state::does_not_compile;
            build.compiler_errors = first_errors(judge::read_file(log));
        }
        return build;
    }
    const auto given = settings.folder / program;
    if (is_file(given)) {
        if (::access(given.c_str(), X_OK) == 0) {
            build.what = build_result::state::ready;
            build.executable = given;
        } else {
            build.note = given.string() + " is not executable";
        }
    }
    return build;
}

} // namespace check
