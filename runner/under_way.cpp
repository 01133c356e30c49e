/*
 * Keeps one process-wide record of process groups and directories, which callers add to and take
 * from as work starts and ends. One mutex guards both sets, so end_all sees no entry half noted.
 */
#include "under_way.hpp"

#include "sampling.hpp"

#include <csignal>
#include <mutex>
#include <set>

namespace runner::under_way {

namespace {

struct noted {
    std::mutex lock;
    std::set<pid_t> groups;
    std::set<std::filesystem::path> directories;
};

noted& all()
{
    static noted everything;
    return everything;
}

} // namespace

void note_group(pid_t group)
{
    const std::scoped_lock hold(all().lock);
    all().groups.insert(group);
}

void forget_group(pid_t group)
{
    const std::scoped_lock hold(all().lock);
    all().groups.erase(group);
}

void note_directory(const std::filesystem::path& directory)
{
    const std::scoped_lock hold(all().lock);
    all().directories.insert(directory);
}

void forget_directory(const std::filesystem::path& directory)
{
    const std::scoped_lock hold(all().lock);
    all().directories.erase(directory);
}

void end_all()
{
    const std::scoped_lock hold(all().lock);
    // A negative number makes kill address the whole process group, children included. The groups
    // are signalled before any directory is removed.
    for (const pid_t group : all().groups) {
        ::kill(-group, SIGKILL);
    }
    for (const std::filesystem::path& directory : all().directories) {
        remove_folder(directory);
    }
}

} // namespace runner::under_way
