/*
 * Describes the child's descriptors, signals and process group to posix_spawn beforehand, so that
 * no code of the runner's own has to run between fork and exec.
 */
#include "spawn.hpp"

#include "fork_lock.hpp"
#include "keeper_protocol.hpp"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <system_error>

namespace runner {

pid_t spawned(const std::filesystem::path& program, std::vector<std::string> words,
              const std::vector<int>& passed, int errors)
{
    // The actions run in the order added, so neither errors nor a passed descriptor may be 0 or 1:
    // /dev/null has taken those numbers by then.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, errors, 2);
    // A descriptor duplicated onto itself loses its close-on-exec mark in the child alone.
    for (const int each : passed) {
        ::posix_spawn_file_actions_adddup2(&actions, each, each);
    }
    // Blocked and ignored signals survive an exec; without these two sets the child would inherit,
    // for one, the SIGPIPE that ignore_broken_pipes ignores.
    sigset_t none;
    sigset_t all;
    ::sigemptyset(&none);
    ::sigfillset(&all);
    ::posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    std::vector<char*> arguments = keeper::pointers_to(words);
    char* no_environment[] = {nullptr};
    pid_t child = -1;
    int error = 0;
    {
        // Shared, so that several threads can spawn at once, but none while another holds the lock
        // exclusively.
        const std::shared_lock no_file_being_written(fork_lock());
        error = ::posix_spawn(
            &child, program.c_str(), &actions, &attributes, arguments.data(), no_environment);
    }
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number, so errno is not consulted.
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "posix_spawn " + program.string());
    }
    return child;
}

} // namespace runner
