// What one run of a program may take, and how the run ended: the limits that the runner holds a
// run to, confined or not, and the one ending that it records at the moment the run ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <sys/resource.h>
#include <vector>

namespace runner {

using namespace std::chrono_literals;

inline constexpr std::size_t mebibyte = std::size_t{1} << 20;
inline constexpr std::size_t gibibyte = std::size_t{1} << 30;

// The limits of one run. A 0 is no limit.
struct limits {
    // The time from the start: the run is stopped then.
    std::chrono::milliseconds wall_time = 10s;
    // The processor time of the whole run, every process of it together, as the runner sees it
    // while the run goes on: the run is stopped once it has used this much. Each process is also
    // held to it on its own by RLIMIT_CPU, a second later, should the runner not look in time.
    std::chrono::milliseconds cpu_time = 0ms;
    // The address space of each process (RLIMIT_AS), so that an allocation beyond it fails; a
    // program built with AddressSanitizer cannot start under one.
    std::size_t address_space = 0;
    // The resident memory of the whole run, its processes together: the run is stopped past it.
    std::size_t memory = 0;
    // The largest file a process may write (RLIMIT_FSIZE): SIGXFSZ past it.
    std::size_t file_size = 0;
    // The bytes that the files in the working folder may take in all: the run is stopped past it.
    std::size_t folder = 0;
    // The entries below the working folder (files, folders, links and the like), empty ones
    // too: the run is stopped past it. A look at the folder reads no more than this many.
    std::size_t folder_entries = 0;
    // What the program may print on standard output and standard error together: the run is
    // stopped past it.
    std::size_t output = 64 * mebibyte;
    // Processes at once, in confined runs only (RLIMIT_NPROC inside the sandbox, where the uid is
    // the run's own): a fork beyond it fails. Unconfined, the uid is the caller's, whose other
    // processes would count too, so it is not set.
    unsigned processes = 0;
};

// One setrlimit of a process.
struct resource_limit {
    decltype(RLIMIT_CPU) resource;
    ::rlimit value;
};

// What holds each process of a run to limit, for the child of a fork to set: RLIMIT_CPU (SIGXCPU
// a second past the processor time, SIGKILL a second after that), RLIMIT_AS, RLIMIT_FSIZE, and
// RLIMIT_CORE 0. A hard limit is only lowered, as a process that is not root must.
std::vector<resource_limit> held_limits(const limits& limit);

// Sets them in this process, with nothing but system calls, as the child of a fork may: false
// with errno set when one fails.
bool set_limits(const std::vector<resource_limit>& limits) noexcept;

// How a run ended: by itself, by a signal of its own, or stopped by the runner, and why.
enum class ending {
    exited,            // it ended by itself, with an exit status
    signalled,         // a signal ended it, none that a limit sent
    wall_time,         // stopped at its time limit
    cpu_time,          // stopped at its processor time limit, by the runner or by RLIMIT_CPU
    memory,            // stopped when its resident memory went past the limit
    file_size,         // ended by SIGXFSZ, for a file that would have grown past the limit
    output,            // stopped when it printed more than the output limit
    folder,            // stopped when the files in its folder took more than the limit
    folder_entries,    // stopped when its folder held more entries than the limit
    waiting_for_input, // stopped while it waited for input that would never come
    diverged,          // stopped once its standard output could no longer be the expected one
};

} // namespace runner
