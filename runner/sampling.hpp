// What the runner reads of a run's processes in /proc while the run goes on: which processes
// there are, what they have taken, whether one waits in a read of its standard input, and what
// the files in its folder take.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace runner {

// The processes that descend from the child, the child included.
std::vector<pid_t> descendants(pid_t child);

// What the processes take at one moment.
struct sample {
    // The processor time of each, and of the processes each has waited for (its children that
    // have ended are counted in their parent), together: the processor time of the whole run.
    std::chrono::milliseconds cpu_time{};
    std::size_t memory = 0; // their resident sets together
};

sample sample_of(const std::vector<pid_t>& processes);

// Where the process waits, when it is blocked in a read(2) or readv(2) of descriptor 0: the
// call with its arguments and how often the process has been switched out so far, which stays
// the same for as long as it stays in that read. Empty when it does anything else.
std::string read_of_standard_input(pid_t process);

// The bytes that the files below the folder take, without following links.
std::uintmax_t size_of_files(const std::filesystem::path& folder);

} // namespace runner
