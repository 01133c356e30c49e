// Copies of a submission's files, made outside the sandbox, often as root, for the confined
// compiles and runs to see.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace runner {

// Makes the folder to (mode 0755) and copies into it, mode 0644, each regular file at the top
// of the folder from, so that a compile sees nothing else of the submission. Returns the
// names of the entries it left out: symbolic links, FIFOs, devices, sockets, folders, and
// files larger than max_size.
std::vector<std::filesystem::path> copy_regular_files(const std::filesystem::path& from,
                                                      const std::filesystem::path& to,
                                                      std::uintmax_t max_size = 16 << 20);

} // namespace runner
