// Starts a program of the runner's own, the keeper, without a copy of this process: with
// posix_spawn, and nothing of this process's but what it is handed.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace runner {

// Starts the program with posix_spawn, its words as its command line: /dev/null as its standard
// input and output, errors as its standard error, the descriptors passed open across the exec
// and nothing else of this process's, in a process group of its own, no signal blocked or
// ignored, no environment. Throws std::system_error when it cannot.
pid_t spawned(const std::filesystem::path& program, std::vector<std::string> words,
              const std::vector<int>& passed, int errors);

} // namespace runner
