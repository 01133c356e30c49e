#include "start.hpp"

#include <cerrno>

extern char** environ;

namespace runner {

start_plan::start_plan(const std::filesystem::path& executable, const run_options& options)
    : path(executable.string())
{
    const std::string tool = program_invocation_short_name;
    cannot_limit = tool + ": cannot limit the resources of " + path + "\n";
    cannot_set_up = tool + ": cannot set up " + path + "\n";
    cannot_start = tool + ": cannot start " + path + ": ";
    if (options.confined) {
        confinement box = *options.confined;
        box.work = options.directory;
        // The system's own programs (the compilers) are in the sandbox already; any other is
        // bound at a path of the sandbox's own, under its name.
        std::string inside = path;
        if (!executable.string().starts_with("/usr/")) {
            inside = std::string(programs_inside) + "/" + executable.filename().string();
            box.read_only.push_back({executable, inside});
        }
        box.terminal = options.terminal;
        box.environment.insert(
            box.environment.end(), options.environment.begin(), options.environment.end());
        confined.emplace(box, options.limit);
        std::vector<std::string> command = {inside};
        command.insert(command.end(), options.arguments.begin(), options.arguments.end());
        confined_start start = confined_command(box, options.limit, *confined, command);
        path = std::move(start.bwrap);
        words = std::move(start.line);
        // bwrap starts with no environment at all: the program's is on its command line.
    } else {
        words = {executable.filename().string()};
        words.insert(words.end(), options.arguments.begin(), options.arguments.end());
        for (char** setting = environ; *setting != nullptr; ++setting) {
            settings.emplace_back(*setting);
        }
        settings.insert(settings.end(), options.environment.begin(), options.environment.end());
        held = held_limits(options.limit);
    }
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    for (std::string& setting : settings) {
        environment.push_back(setting.data());
    }
    environment.push_back(nullptr);
}

} // namespace runner
