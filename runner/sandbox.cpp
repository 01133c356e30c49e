#include "sandbox.hpp"

#include "descriptor.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <initializer_list>
#include <linux/close_range.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace runner {

namespace {

namespace fs = std::filesystem;

// The uids of the slots, 60000 and up as isolate gives its boxes.
constexpr uid_t first_slot_uid = 60000;

// The tmpfs at /tmp takes memory, not disk: small, but room for the compiler's temporaries.
constexpr std::size_t tmp_size = std::size_t{64} << 20;

// RLIMIT_NPROC is set inside the sandbox, by prlimit, once bwrap has made the user namespace.
// Set before, it would also become the bound on all of the caller's uid's processes in the
// parent namespace, which for an ordinary user counts every process they have.
constexpr std::string_view prlimit_path = "/usr/bin/prlimit";

// The one line that sandbox_unavailable() gives when confinement does not work.
std::string unavailable(const std::string& why)
{
    return "cannot confine the runs: " + why + "; or check unconfined with --no-sandbox";
}

[[noreturn]] void fail_system(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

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

void add(std::vector<std::string>& line, std::initializer_list<std::string_view> words)
{
    line.insert(line.end(), words.begin(), words.end());
}

void add_environment(std::vector<std::string>& line, const confinement& box,
                     const std::string& home)
{
    add(line, {"--clearenv", "--setenv", "PATH", "/usr/bin:/bin", "--setenv", "LANG", "C.UTF-8"});
    add(line, {"--setenv", "HOME", home});
    if (box.terminal) {
        add(line, {"--setenv", "TERM", "dumb"});
    }
    for (const std::string_view setting : box.environment) {
        const auto equals = setting.find('=');
        if (equals == 0 || equals == std::string_view::npos) {
            throw std::invalid_argument("not NAME=VALUE: " + std::string(setting));
        }
        add(line, {"--setenv", setting.substr(0, equals), setting.substr(equals + 1)});
    }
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

void give(const fs::path& path, uid_t user)
{
    if (::lchown(path.c_str(), user, user) != 0) {
        fail_system("lchown " + path.string());
    }
}

// The work folder holds only what the runner put there, so following it down is safe.
void hand_over(const fs::path& work, uid_t user)
{
    give(work, user);
    for (const auto& entry : fs::recursive_directory_iterator(work)) {
        give(entry.path(), user);
    }
    // Searchable by others, so that a run in another slot reaches an executable built here.
    fs::permissions(work, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

std::string first_line(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

uid_t slot_uid(int slot)
{
    if (slot < 0 || slot >= slot_count) {
        throw std::out_of_range("no such slot: " + std::to_string(slot));
    }
    return first_slot_uid + static_cast<uid_t>(slot);
}

std::vector<std::string> confined_command(const confinement& box, const limits& limit,
                                          const std::vector<std::string>& command)
{
    if (command.empty() || !fs::path(command.front()).is_absolute()) {
        throw std::invalid_argument("a confined command starts with an absolute path");
    }
    const fs::path bwrap = bwrap_path();
    if (bwrap.empty()) {
        throw std::runtime_error("bwrap is not installed");
    }
    const std::string work = fs::absolute(box.work).string();
    std::vector<std::string> line = {bwrap.string()};
    add(line, {"--unshare-user", "--disable-userns", "--unshare-pid", "--unshare-net"});
    add(line, {"--unshare-ipc", "--unshare-uts", "--die-with-parent", "--new-session"});
    add(line, {"--cap-drop", "ALL"});
    add_environment(line, box, work);
    add_system_folders(line);
    add_devices(line, box.what);
    add(line, {"--size", std::to_string(tmp_size), "--tmpfs", "/tmp", "--bind", work, work});
    for (const fs::path& path : box.read_only) {
        const std::string outside = fs::absolute(path).string();
        add(line, {"--ro-bind", outside, outside});
    }
    add(line, {"--remount-ro", "/", "--chdir", work, "--"});
    if (limit.processes != 0) {
        add(line, {prlimit_path, "--nproc=" + std::to_string(limit.processes), "--"});
    }
    line.insert(line.end(), command.begin(), command.end());
    return line;
}

child_setup::child_setup(const confinement& box, const limits& limit)
    : resource_limits(held_limits(limit)),
      parent(::getpid())
{
    if (::geteuid() == 0) {
        change_user = true;
        user = slot_uid(box.slot);
        hand_over(fs::absolute(box.work), user);
    }
}

bool child_setup::apply() const noexcept
{
    if (!set_limits(resource_limits)) {
        return false;
    }
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        return false;
    }
    ::umask(022);
    if (change_user &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) {
        return false;
    }
    // A change of user clears the parent-death signal, so it is asked for after; and the
    // parent may have ended before it was.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
        return false;
    }
    if (::getppid() != parent) {
        errno = ESRCH;
        return false;
    }
    return true;
}

confined_exit confined_ending(int wait_status)
{
    if (WIFSIGNALED(wait_status)) {
        return {-1, WTERMSIG(wait_status)};
    }
    const int status = WEXITSTATUS(wait_status);
    if (status > 128 && status < 128 + NSIG) {
        return {-1, status - 128};
    }
    return {status, 0};
}

std::string sandbox_setup_unavailable()
{
    if (bwrap_path().empty()) {
        return unavailable("bwrap is missing (install the Debian package bubblewrap)");
    }
    const std::string needs = "bwrap (of the Debian package bubblewrap) needs user namespaces, ";
    if (first_line("/proc/sys/user/max_user_namespaces") == "0") {
        return unavailable(needs + "and /proc/sys/user/max_user_namespaces is 0");
    }
    if (first_line("/proc/sys/kernel/unprivileged_userns_clone") == "0") {
        return unavailable(needs + "and the sysctl kernel.unprivileged_userns_clone is 0");
    }
    if (::access(std::string(prlimit_path).c_str(), X_OK) != 0) {
        return unavailable("bwrap (of the Debian package bubblewrap) is there, but " +
                           std::string(prlimit_path) + " (of util-linux) is missing");
    }
    return {};
}

std::string sandbox_trial_failed(const std::string& said)
{
    return unavailable("bwrap (of the Debian package bubblewrap) fails here: " + said);
}

} // namespace runner
