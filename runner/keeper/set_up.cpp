#include "set_up.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string_view>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runner/seccomp_filter.hpp"

namespace runner::keeper {

namespace {

// Where the copies of the mounts are attached: a tmpfs at /tmp of the keeper's own mount
// namespace, which bwrap mounts its own new root over and reaches again below /oldroot.
constexpr const char* reachable_folder = "/tmp";

template <typename Number>
bool number_in(std::string_view text, Number& number)
{
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failed == std::errc() && end == text.data() + text.size();
}

// An empty file to mount a file on.
bool made_file(const char* path)
{
    const int made = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return made >= 0 && ::close(made) == 0;
}

// In a mount namespace of its own, which nothing propagates out of, attaches every copy of a
// mount at its point, on a tmpfs that the slot's uid may search.
bool attach(const std::vector<attachment>& attachments, std::string& failed)
{
    failed = "the mounts";
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", reachable_folder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755,size=64k") !=
            0) {
        return false;
    }
    for (const attachment& each : attachments) {
        const char* point = each.point.c_str();
        if (each.folder ? ::mkdir(point, 0755) != 0 : !made_file(point)) {
            return false;
        }
        if (::move_mount(each.tree, "", AT_FDCWD, point, MOVE_MOUNT_F_EMPTY_PATH) != 0) {
            return false;
        }
    }
    return true;
}

bool become(uid_t user, std::string& failed)
{
    failed = "the change of user";
    return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
}

// The keeper ends when the runner does; and does not go on when the runner ended before that
// was asked for.
bool bound_to(pid_t parent, std::string& failed)
{
    failed = "the end with the runner";
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
        return false;
    }
    if (parent != 0 && ::getppid() != parent) {
        errno = ESRCH;
        return false;
    }
    return true;
}

// Should memory run out all the same, the kernel ends the runs' processes first, which inherit
// this from the keeper, rather than any of the teacher's. Where it cannot be set, the run goes
// on without it.
void be_ended_first_when_memory_runs_out()
{
    constexpr std::string_view highest = "1000";
    const int score = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (score >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(score, highest.data(), highest.size());
        ::close(score);
    }
}

bool filtered(std::string& failed)
{
    failed = "the filter of system calls";
    const sock_fprog filter = system_call_filter();
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

} // namespace

set_up_plan plan_of(int argc, char** argv, std::string& error)
{
    set_up_plan plan;
    const auto fault = [&](std::string_view what) {
        error = std::string(what);
        return plan;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const auto next = [&](auto& number) {
            return i + 1 < argc && number_in(argv[++i], number);
        };
        if (option == "--") {
            plan.then.assign(argv + i + 1, argv + argc);
            break;
        }
        if (option == "--control") {
            if (!next(plan.control)) {
                return fault("--control takes a descriptor");
            }
        } else if (option == "--attach") {
            attachment each;
            if (!next(each.tree) || i + 2 >= argc) {
                return fault("--attach takes a descriptor, a path and folder or file");
            }
            each.point = argv[++i];
            each.folder = std::string_view(argv[++i]) == "folder";
            plan.attachments.push_back(std::move(each));
        } else if (option == "--user") {
            plan.change_user = true;
            if (!next(plan.user)) {
                return fault("--user takes a uid");
            }
        } else if (option == "--pass") {
            int passed = -1;
            if (!next(passed)) {
                return fault("--pass takes a descriptor");
            }
            plan.passed.push_back(passed);
        } else if (option == "--parent") {
            if (!next(plan.parent)) {
                return fault("--parent takes a process");
            }
        } else if (option == "--filter") {
            plan.filter = true;
        } else if (option == "--first-in-box") {
            plan.first_in_box = true;
        } else {
            return fault("no such option: " + std::string(option));
        }
    }
    if (plan.control < 0) {
        return fault("no --control");
    }
    return plan;
}

bool set_up(const set_up_plan& plan, std::string& failed)
{
    be_ended_first_when_memory_runs_out();
    const rlimit no_core = {0, 0};
    failed = "the limits";
    if (::setrlimit(RLIMIT_CORE, &no_core) != 0) {
        return false;
    }
    if (!plan.attachments.empty() && !attach(plan.attachments, failed)) {
        return false;
    }
    failed = "the descriptors";
    for (const int passed : plan.passed) {
        if (::fcntl(passed, F_SETFD, 0) != 0) {
            return false;
        }
    }
    ::umask(022);
    if (plan.change_user && !become(plan.user, failed)) {
        return false;
    }
    // A change of user clears the parent-death signal, so it is asked for after.
    if (!bound_to(plan.parent, failed)) {
        return false;
    }
    return !plan.filter || filtered(failed);
}

} // namespace runner::keeper
