#include "sandbox.hpp"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace runner {

namespace {

namespace fs = std::filesystem;

// The uids of the slots, 60000 and up as isolate gives its boxes.
constexpr uid_t first_slot_uid = 60000;

// Where the keeper, as root, attaches the copies of the bound paths' mounts: a tmpfs at /tmp of
// its own mount namespace, which bwrap mounts its own new root over and reaches again below
// /oldroot.
constexpr std::string_view reachable_folder = "/tmp";

// The one line that sandbox_unavailable() gives when confinement does not work.
std::string unavailable(const std::string& why)
{
    return "cannot confine the runs: " + why + "; or check unconfined with --no-sandbox";
}

[[noreturn]] void fail_system(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

void give(const fs::path& path, uid_t user)
{
    if (::lchown(path.c_str(), user, user) != 0) {
        fail_system("lchown " + path.string());
    }
}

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

// A detached copy of the mount of the opened path, for the keeper to attach at reachable.
void copy_the_mount(bound_path& path, std::size_t number)
{
    path.tree = descriptor(
        ::open_tree(path.opened.get(), "", OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_EMPTY_PATH));
    if (!path.tree.is_open()) {
        fail_system("open_tree " + path.inside);
    }
    path.reachable = std::string(reachable_folder) + "/" + std::to_string(number);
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

// The folder holds only what the runner put there, so following it down is safe.
void hand_over(const fs::path& folder, uid_t user)
{
    give(folder, user);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        give(entry.path(), user);
    }
}

bindings::bindings(const confinement& box)
{
    if (box.tmp.empty()) {
        throw std::invalid_argument("a confined command needs a folder for /tmp");
    }
    const fs::path work = fs::absolute(box.work);
    if (::geteuid() == 0) {
        user_of_the_slot = slot_uid(box.slot);
        hand_over(work, *user_of_the_slot);
        hand_over(box.tmp, *user_of_the_slot);
    }
    paths.push_back(opened_for_binding(box.tmp, "/tmp", true));
    paths.push_back(opened_for_binding(work, std::string(work_inside), true));
    for (const read_only_path& path : box.read_only) {
        paths.push_back(opened_for_binding(fs::absolute(path.outside), path.inside, false));
    }
    if (change_user()) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            copy_the_mount(paths[i], i);
        }
    }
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
    return {};
}

std::string sandbox_trial_failed(const std::string& said)
{
    return unavailable("bwrap (of the Debian package bubblewrap) fails here: " + said);
}

} // namespace runner
