// Confines a compile or a run of a submission in bubblewrap (the Debian package bubblewrap):
// new user, PID, network, IPC and UTS namespaces, a new session without a controlling
// terminal, a read-only view of /usr and nothing of the caller's files but the folders named,
// each shown at a fixed path of its own, a fixed environment, and resource limits. Nothing of
// the caller's crosses: bwrap starts with an empty environment, and its command line names
// only the paths inside the sandbox.
//
// The caller forks, calls child_setup::apply() in the child, and execs confined_command(...)
// with an empty environment. When this process runs as root, the child becomes an
// unprivileged uid of the slot's own (60000 + slot) before bwrap starts, so that bwrap makes
// its namespaces as that user and the program has no capability anywhere.
#pragma once

#include "descriptor.hpp"
#include "limits.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <linux/filter.h>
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

// A file or folder bound read-only, and where the sandbox shows it.
struct read_only_path {
    std::filesystem::path outside;
    std::string inside;
};

struct confinement {
    // The writable folder, bound at work_inside. When this process runs as root, child_setup
    // hands it and everything in it to the slot's uid.
    std::filesystem::path work = {};
    // The writable folder bound at /tmp, a fresh one for each run on disk, where a tmpfs would
    // take memory that no limit counts; handed over as work is.
    std::filesystem::path tmp = {};
    // Bound read-only where each says: the copy of a submission's sources for a compile, the
    // executable for a run. They must be readable (folders: searchable) by the slot's uid; the
    // folders above them need not be, since bwrap reaches each through a descriptor that
    // child_setup opened.
    std::vector<read_only_path> read_only = {};
    // NAME=VALUE settings on top of the fixed PATH, LANG and HOME, such as ASAN_OPTIONS.
    std::vector<std::string> environment = {};
    purpose what = purpose::run;
    // Standard input and output are a pseudo-terminal: TERM=dumb is set. The terminal is still
    // not the controlling one, so /dev/tty does not open and TIOCSTI fails.
    bool terminal = false;
    // Which of the runs going on at once this is: picks the uid when this process is root.
    int slot = 0;
};

// The slots, 0 to slot_count - 1: at most this many confined runs go on at once.
inline constexpr int slot_count = 1000;

// The uid that a slot's confined processes run as when this process is root.
uid_t slot_uid(int slot);

// A path bound into the sandbox, opened (O_PATH, the last component not followed) before the
// fork, so that bwrap binds what was opened, whatever the path leads to by then. bwrap, as the
// slot's uid, still walks the path that the descriptor names, which folders of mode 0700 above
// it forbid; so when this process is root, the child attaches a copy of its mount (tree) at
// reachable, on a tmpfs of a mount namespace of the child's own, and hands bwrap the tree.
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

// What the child of a fork does before it execs the confined command, all prepared by the
// constructor so that apply() allocates nothing and is async-signal-safe, as the child of a
// process with other threads must be. The constructor also hands the work and /tmp folders to
// the slot's uid when this process is root, then opens every path to bind. Of the limits, it
// sets those that each process is held to: processor time, address space, file size and
// processes.
//
// The child is killed when the thread that forked it ends: fork from a thread that lives
// until the child has been waited for.
class child_setup {
public:
    // Throws when a path to bind cannot be opened or is a symbolic link.
    child_setup(const confinement& box, const limits& limit);
    // Sets the limits of each process (held_limits), marks every descriptor above 2
    // close-on-exec but those of the bound paths, sets the umask 022, becomes the slot's uid
    // when root, asks for SIGKILL when the parent ends, and installs a filter of system calls
    // under no_new_privs, which bwrap and everything under it inherit: EPERM for the calls
    // that hold memory outside the run's limits (memfds, System V shared memory and message
    // queues, io_uring) or open kernel surface that no course program or compiler needs
    // (userfaultfd, perf events, bpf, the key rings); a call in another architecture's
    // numbering (on x86-64, also the x32 one) kills the process. False with errno set when one
    // of these fails.
    bool apply() const noexcept;

    // The /tmp folder, the work folder, then the read-only paths.
    const std::vector<bound_path>& bound() const { return paths; }

private:
    std::vector<resource_limit> resource_limits;
    std::vector<bound_path> paths;
    sock_fprog filter{};
    bool change_user = false;
    uid_t user = 0;
    pid_t parent = 0;
};

// What runs a command confined: where bwrap is, and its command line: "bwrap", its options,
// "--", then the command (command[0] an absolute path inside the sandbox), with the paths that
// setup opened bound by descriptor. bwrap is started with an empty environment: the command's
// own is set on this line, so that nothing of the caller's environment reaches any process
// inside, bwrap's own init included.
struct confined_start {
    std::string bwrap;
    std::vector<std::string> line;
};

// Reads the file system (where bwrap is, what /bin and /lib are), so it belongs before the
// fork. The process limit of limit is set inside the sandbox, where the uid is the run's own.
confined_start confined_command(const confinement& box, const limits& limit,
                                const child_setup& setup, const std::vector<std::string>& command);

// How a confined command ended, from the wait status of bwrap: bwrap exits with the
// command's exit status, or with 128 + N when signal N ended it, as a shell reports it. A
// program that exits with 128 + N of its own reads the same.
struct confined_exit {
    int status = -1; // the exit status, or -1 when a signal ended it
    int signal = 0;
};
confined_exit confined_ending(int wait_status);

// Empty when what confined runs need is here (bwrap, user namespaces, prlimit), else one line
// saying why not. runner::sandbox_unavailable() also tries a confined run.
std::string sandbox_setup_unavailable();
// The line that says confined runs do not work, since a trial run failed as said.
std::string sandbox_trial_failed(const std::string& said);

} // namespace runner
