// bwrap's command line for a sandbox: its namespaces, the system's folders read-only, the
// devices, the bound paths, and the command.
#include "sandbox.hpp"

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace runner {

namespace {

namespace fs = std::filesystem;

void add(std::vector<std::string>& line, std::initializer_list<std::string_view> words)
{
    line.insert(line.end(), words.begin(), words.end());
}

// /usr, and the folders at the top that lead into it: symbolic links on a merged /usr as
// Debian 12 has it, folders of their own elsewhere. Nothing of /etc: neither the compiler nor
// a dynamically linked program needs it.
void add_system_folders(std::vector<std::string>& line)
{
    add(line, {"--ro-bind", "/usr", "/usr"});
    for (const fs::path top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        std::error_code error;
        const auto status = fs::symlink_status(top, error);
        if (fs::is_symlink(status)) {
            add(line, {"--symlink", fs::read_symlink(top).string(), top.string()});
        } else if (fs::is_directory(status)) {
            add(line, {"--ro-bind", top.string(), top.string()});
        }
    }
}

void add_devices(std::vector<std::string>& line, purpose what)
{
    if (what == purpose::run) {
        add(line, {"--proc", "/proc", "--dev", "/dev"});
    } else {
        add(line, {"--tmpfs", "/dev", "--dev-bind", "/dev/null", "/dev/null"});
    }
    // Nothing can be written into /dev, /dev/shm included, which would take memory.
    add(line, {"--remount-ro", "/dev"});
}

} // namespace

fs::path bwrap_path()
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        const fs::path candidate = fs::path(rest.substr(0, colon)) / "bwrap";
        if (candidate.is_absolute() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(colon + 1);
    }
}

confined_start confined_command(const confinement& box, const bindings& paths,
                                const std::vector<std::string>& command)
{
    if (command.empty() || !fs::path(command.front()).is_absolute()) {
        throw std::invalid_argument("a confined command starts with an absolute path");
    }
    const fs::path bwrap = bwrap_path();
    if (bwrap.empty()) {
        throw std::runtime_error("bwrap is not installed");
    }
    std::vector<std::string> line = {"bwrap"};
    add(line, {"--unshare-user", "--disable-userns", "--unshare-pid", "--unshare-net"});
    add(line, {"--unshare-ipc", "--unshare-uts", "--die-with-parent", "--new-session"});
    // The command is the sandbox's first process, its PID 1, with no init of bwrap's beside it.
    add(line, {"--as-pid-1", "--cap-drop", "ALL", "--clearenv"});
    add_system_folders(line);
    add_devices(line, box.what);
    // /tmp first: the other paths may lie below it.
    for (const bound_path& path : paths.bound()) {
        add(line,
            {path.writable ? "--bind-fd" : "--ro-bind-fd",
             std::to_string(path.handed()),
             path.inside});
    }
    add(line, {"--remount-ro", "/", "--chdir", work_inside, "--"});
    line.insert(line.end(), command.begin(), command.end());
    return {bwrap.string(), std::move(line)};
}

} // namespace runner
