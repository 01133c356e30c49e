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

// A process group noted while this lives; 0 notes none.
class noted_group {
public:
    explicit noted_group(pid_t group)
        : group(group)
    {
        if (group != 0) {
            note_group(group);
        }
    }
    ~noted_group()
    {
        if (group != 0) {
            forget_group(group);
        }
    }
    noted_group(const noted_group&) = delete;
    noted_group& operator=(const noted_group&) = delete;

private:
    pid_t group;
};

} // namespace runner::under_way
