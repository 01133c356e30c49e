// What the runner reads of a run's processes in /proc while the run goes on: which processes
// there are, what they have taken, whether one waits in a read of its standard input; and what
// the files in its folder take, and their removal once the run is over.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace runner {

// The processes that descend from the child, the child included.
std::vector<pid_t> descendants(pid_t child);

// The first child of the process, as /proc tells it, or 0 when it has none.
pid_t first_child_of(pid_t parent);

// The processes of the runs that the keeper keeps: its descendants, without the keeper itself.
std::vector<pid_t> processes_below(pid_t keeper);

// The processor time of the processes that have ended and that the process has waited for.
std::chrono::milliseconds collected_time(pid_t process);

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

// What the entries below a folder take.
struct folder_usage {
    std::uintmax_t bytes = 0; // the sizes of its regular files together
    std::size_t entries = 0;  // files, folders, links and the like, each once
};

// What the entries below the folder take, without following links. The walk stops as soon as
// the bytes pass byte_bound or the entries pass entry_bound (0: no bound), so that it reads at
// most entry_bound + 1 entries. A program may take away its own rights on a folder of its own:
// a folder of this process's user that it may not list or enter is given the owner's rights
// back (u+rwx) before it is read.
folder_usage usage_of_folder(const std::filesystem::path& folder, std::uintmax_t byte_bound,
                             std::size_t entry_bound);

// The same for several folders together, the bounds of the walk shared by them all.
folder_usage usage_of_folders(std::span<const std::filesystem::path> folders,
                              std::uintmax_t byte_bound, std::size_t entry_bound);

// Removes everything below the folder, as remove_folder does, and leaves the folder itself.
void empty_folder(const std::filesystem::path& folder) noexcept;

// Removes the folder and everything below it, without following links, each folder of this
// process's user that it may not list, enter or empty given the owner's rights back first.
// What cannot be removed is left.
void remove_folder(const std::filesystem::path& folder) noexcept;

} // namespace runner
