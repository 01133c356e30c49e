#include "sandbox.hpp"

#include "descriptor.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <initializer_list>
#include <linux/audit.h>
#include <linux/close_range.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <string_view>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace runner {

namespace {

namespace fs = std::filesystem;

// The uids of the slots, 60000 and up as isolate gives its boxes.
constexpr uid_t first_slot_uid = 60000;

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

#if defined(__x86_64__)
constexpr std::uint32_t native_architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t native_architecture = AUDIT_ARCH_AARCH64;
#else
#error "the filter of system calls knows x86-64 and arm64 only"
#endif
// On x86-64, a call number with this bit is one of the x32 numbering; no architecture has
// calls numbered this high of its own.
constexpr std::uint32_t x32_call_bit = 0x40000000;

constexpr std::array refused = {SYS_memfd_create,
                                SYS_memfd_secret,
                                SYS_shmget,
                                SYS_msgget,
                                SYS_io_uring_setup,
                                SYS_io_uring_enter,
                                SYS_io_uring_register,
                                SYS_userfaultfd,
                                SYS_perf_event_open,
                                SYS_bpf,
                                SYS_keyctl,
                                SYS_add_key,
                                SYS_request_key};

// The filter: the architecture, then the x32 bit, then each refused call, then the three ways
// out (allow, EPERM, kill).
constexpr std::size_t filter_length = 4 + refused.size() + 3;

constexpr sock_filter statement(std::uint16_t code, std::uint32_t value)
{
    return {code, 0, 0, value};
}

constexpr sock_filter jump(std::uint16_t code, std::uint32_t value, std::uint8_t if_true,
                           std::uint8_t if_false)
{
    return {code, if_true, if_false, value};
}

constexpr std::array<sock_filter, filter_length> system_call_filter()
{
    constexpr std::size_t allow = filter_length - 3;
    constexpr std::size_t refuse = filter_length - 2;
    constexpr std::size_t kill = filter_length - 1;
    constexpr std::uint16_t load = BPF_LD | BPF_W | BPF_ABS;
    constexpr std::uint16_t equal = BPF_JMP | BPF_JEQ | BPF_K;
    std::array<sock_filter, filter_length> program{};
    std::size_t at = 0;
    // A jump counts the instructions it skips.
    const auto to = [&at](std::size_t target) {
        return static_cast<std::uint8_t>(target - at - 1);
    };
    program[at] = statement(load, offsetof(seccomp_data, arch));
    ++at;
    program[at] = jump(equal, native_architecture, 0, to(kill));
    ++at;
    program[at] = statement(load, offsetof(seccomp_data, nr));
    ++at;
    program[at] = jump(BPF_JMP | BPF_JGE | BPF_K, x32_call_bit, to(kill), 0);
    ++at;
    for (const long call : refused) {
        program[at] = jump(equal, static_cast<std::uint32_t>(call), to(refuse), 0);
        ++at;
    }
    program[allow] = statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    program[refuse] = statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA));
    program[kill] = statement(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
    return program;
}

constexpr std::array<sock_filter, filter_length> filter_program = system_call_filter();

void give(const fs::path& path, uid_t user)
{
    if (::lchown(path.c_str(), user, user) != 0) {
        fail_system("lchown " + path.string());
    }
}

// The folder holds only what the runner put there, so following it down is safe.
void hand_over(const fs::path& folder, uid_t user)
{
    give(folder, user);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        give(entry.path(), user);
    }
}

// Where the child, as root, attaches the bound paths: a tmpfs at /tmp of its own mount
// namespace, which bwrap mounts its own new root over and reaches again below /oldroot.
constexpr const char* reachable_folder = "/tmp";

bound_path opened_for_binding(const fs::path& path, std::string inside, bool writable)
{
    bound_path bound;
    bound.opened = descriptor(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    bound.inside = std::move(inside);
    bound.writable = writable;
    struct stat status {};
    if (!bound.opened.is_open() || ::fstat(bound.opened.get(), &status) != 0) {
        fail_system("open " + path.string());
    }
    if (S_ISLNK(status.st_mode)) {
        throw std::invalid_argument("a symbolic link is not bound into the sandbox: " +
                                    path.string());
    }
    bound.folder = S_ISDIR(status.st_mode);
    return bound;
}

// A detached copy of the mount of the opened path, for the child to attach at reachable.
void copy_the_mount(bound_path& path, std::size_t number)
{
    path.tree = descriptor(
        ::open_tree(path.opened.get(), "", OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_EMPTY_PATH));
    if (!path.tree.is_open()) {
        fail_system("open_tree " + path.inside);
    }
    path.reachable = std::string(reachable_folder) + "/" + std::to_string(number);
}

// An empty file to mount a file on.
bool made_file(const char* path) noexcept
{
    const int made = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return made >= 0 && ::close(made) == 0;
}

// In a mount namespace of its own, which nothing propagates out of, attaches every copy of a
// mount at its reachable path, on a tmpfs that the slot's uid may search. Only system calls.
bool attach_where_reachable(const std::vector<bound_path>& paths) noexcept
{
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", reachable_folder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755,size=64k") !=
            0) {
        return false;
    }
    for (const bound_path& path : paths) {
        const char* point = path.reachable.c_str();
        if (path.folder ? ::mkdir(point, 0755) != 0 : !made_file(point)) {
            return false;
        }
        if (::move_mount(path.tree.get(), "", AT_FDCWD, point, MOVE_MOUNT_F_EMPTY_PATH) != 0) {
            return false;
        }
    }
    return true;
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

confined_start confined_command(const confinement& box, const limits& limit,
                                const child_setup& setup, const std::vector<std::string>& command)
{
    if (command.empty() || !fs::path(command.front()).is_absolute()) {
        throw std::invalid_argument("a confined command starts with an absolute path");
    }
    const fs::path bwrap = bwrap_path();
    if (bwrap.empty()) {
        throw std::runtime_error("bwrap is not installed");
    }
    const std::string work(work_inside);
    std::vector<std::string> line = {"bwrap"};
    add(line, {"--unshare-user", "--disable-userns", "--unshare-pid", "--unshare-net"});
    add(line, {"--unshare-ipc", "--unshare-uts", "--die-with-parent", "--new-session"});
    add(line, {"--cap-drop", "ALL"});
    add_environment(line, box, work);
    add_system_folders(line);
    add_devices(line, box.what);
    // /tmp first: the other paths may lie below it.
    for (const bound_path& path : setup.bound()) {
        add(line,
            {path.writable ? "--bind-fd" : "--ro-bind-fd",
             std::to_string(path.handed()),
             path.inside});
    }
    add(line, {"--remount-ro", "/", "--chdir", work, "--"});
    if (limit.processes != 0) {
        add(line, {prlimit_path, "--nproc=" + std::to_string(limit.processes), "--"});
    }
    line.insert(line.end(), command.begin(), command.end());
    return {bwrap.string(), std::move(line)};
}

child_setup::child_setup(const confinement& box, const limits& limit)
    : resource_limits(held_limits(limit)),
      // The kernel only reads the filter.
      filter{static_cast<unsigned short>(filter_program.size()),
             const_cast<sock_filter*>(filter_program.data())},
      parent(::getpid())
{
    if (box.tmp.empty()) {
        throw std::invalid_argument("a confined command needs a folder for /tmp");
    }
    const fs::path work = fs::absolute(box.work);
    if (::geteuid() == 0) {
        change_user = true;
        user = slot_uid(box.slot);
        hand_over(work, user);
        hand_over(box.tmp, user);
    }
    paths.push_back(opened_for_binding(box.tmp, "/tmp", true));
    paths.push_back(opened_for_binding(work, std::string(work_inside), true));
    for (const read_only_path& path : box.read_only) {
        paths.push_back(opened_for_binding(fs::absolute(path.outside), path.inside, false));
    }
    if (change_user) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            copy_the_mount(paths[i], i);
        }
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
    if (change_user && !attach_where_reachable(paths)) {
        return false;
    }
    for (const bound_path& path : paths) {
        if (::fcntl(path.handed(), F_SETFD, 0) != 0) {
            return false;
        }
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
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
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
