// Confines a compile or the runs of a submission in bubblewrap (the Debian package bubblewrap):
// new user, PID, network, IPC and UTS namespaces, a new session without a controlling
// terminal, a read-only view of /usr and nothing of the caller's files but the folders named,
// each shown at a fixed path of its own, and a filter of system calls. Nothing of the caller's
// crosses: bwrap starts with an empty environment, its command line names only paths inside the
// sandbox, and its first process is the keeper (keeper_protocol.hpp), which no run can look
// into, that starts each run with the environment and limits of its own.
//
// When this process runs as root, the keeper becomes an unprivileged uid of the slot's own
// (60000 + slot) before bwrap starts, so that bwrap makes its namespaces as that user and the
// program has no capability anywhere.
#pragma once

#include "descriptor.hpp"
#include "limits.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace runner {

enum class purpose {
    // A program under check: a fresh /proc and bubblewrap's minimal /dev (null, zero, full,
    // random, urandom, tty, and a pts of its own).
    run,
    // The compiler: no /proc, and /dev/null the only device, so that an #include of a device
    // or of /dev/stdin fails at once instead of reading without end.
    compile,
};

// Where the sandbox shows the working folder, whatever its path outside: the working directory
// and HOME of what runs inside.
inline constexpr std::string_view work_inside = "/box";
// Where the sandbox shows the executable of a run, under its own name: /program/NAME.
inline constexpr std::string_view programs_inside = "/program";
// Where the sandbox shows the keeper, its first process.
inline constexpr std::string_view keeper_inside = "/keeper";

// A file or folder bound read-only, and where the sandbox shows it.
struct read_only_path {
    std::filesystem::path outside;
    std::string inside;
};

struct confinement {
    // The writable folder, bound at work_inside. When this process runs as root, it and
    // everything in it are handed to the slot's uid.
    std::filesystem::path work = {};
    // The writable folder bound at /tmp, a fresh one for each run on disk, where a tmpfs would
    // take memory that no limit counts; handed over as work is.
    std::filesystem::path tmp = {};
    // Bound read-only where each says: the copy of a submission's sources for a compile, the
    // executable for a run, the keeper. They must be readable (folders: searchable) by the
    // slot's uid; the folders above them need not be, since bwrap reaches each through a
    // descriptor opened before the keeper starts.
    std::vector<read_only_path> read_only = {};
    // NAME=VALUE settings on top of the fixed PATH, LANG and HOME, such as ASAN_OPTIONS.
    std::vector<std::string> environment = {};
    purpose what = purpose::run;
    // Which of the runs going on at once this is: picks the uid when this process is root.
    int slot = 0;
};

// The slots, 0 to slot_count - 1: at most this many confined runs go on at once.
inline constexpr int slot_count = 1000;

// The uid that a slot's confined processes run as when this process is root.
uid_t slot_uid(int slot);

// A path bound into the sandbox, opened (O_PATH, the last component not followed) before the
// keeper starts, so that bwrap binds what was opened, whatever the path leads to by then. bwrap,
// as the slot's uid, still walks the path that the descriptor names, which folders of mode 0700
// above it forbid; so when this process is root, the keeper attaches a copy of its mount (tree)
// at reachable, on a tmpfs of a mount namespace of its own, and hands bwrap the tree.
struct bound_path {
    descriptor opened;
    descriptor tree;
    std::string reachable;
    std::string inside; // where the sandbox sees it
    bool writable = false;
    bool folder = false;

    // The descriptor that bwrap is given.
    int handed() const { return tree.is_open() ? tree.get() : opened.get(); }
};

// The paths of a sandbox, opened to be bound: the /tmp folder, the work folder, then the
// read-only paths. When this process is root, the work and /tmp folders are first handed, with
// everything in them, to the slot's uid, which the keeper becomes. Throws when a path cannot be
// opened or is a symbolic link.
class bindings {
public:
    explicit bindings(const confinement& box);

    const std::vector<bound_path>& bound() const { return paths; }
    bool change_user() const { return user_of_the_slot.has_value(); }
    uid_t user() const { return user_of_the_slot.value_or(0); }

private:
    std::vector<bound_path> paths;
    std::optional<uid_t> user_of_the_slot;
};

// Hands the folder and everything in it to the uid, for a run inside as that uid to write: what
// the runner put there since the sandbox started.
void hand_over(const std::filesystem::path& folder, uid_t user);

// Where bwrap is, on the PATH: empty when it is not installed.
std::filesystem::path bwrap_path();

// bwrap's path, and its command line: "bwrap", its options, "--", then the command (command[0]
// an absolute path inside the sandbox), with the paths bound by descriptor. bwrap is started
// with an empty environment, and its command, the keeper, too; each run's own is set by the
// keeper. Reads the file system (where bwrap is, what /bin and /lib are).
struct confined_start {
    std::string bwrap;
    std::vector<std::string> line;
};
confined_start confined_command(const confinement& box, const bindings& paths,
                                const std::vector<std::string>& command);

// Empty when what confined runs need is here (bwrap, user namespaces), else one line saying
// why not. runner::sandbox_unavailable() also tries a confined run.
std::string sandbox_setup_unavailable();
// The line that says confined runs do not work, since a trial run failed as said.
std::string sandbox_trial_failed(const std::string& said);

} // namespace runner
