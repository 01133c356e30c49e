// What this process has under way: the process group of every program still running and every
// temporary directory, so that end_all_runs can end and remove them when the tool is stopped.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace runner::under_way {

void note_group(pid_t group);
void forget_group(pid_t group);
void note_directory(const std::filesystem::path& directory);
void forget_directory(const std::filesystem::path& directory);

// Ends every group noted and removes every directory noted.
void end_all();

} // namespace runner::under_way
