// The folders of the runs: one made fresh for each run and removed after it, all of them in one
// folder of the process's own while there is one.
#pragma once

#include <filesystem>
#include <string>

namespace runner {

// A directory made fresh for one case and removed afterwards: in the process_folder, while
// there is one, else in the system's folder for temporary files.
class temporary_directory {
public:
    temporary_directory();
    ~temporary_directory();
    temporary_directory(const temporary_directory&) = delete;
    temporary_directory& operator=(const temporary_directory&) = delete;
    const std::filesystem::path& path() const { return where; }

private:
    std::filesystem::path where;
};

// A folder of this process's own, $TMPDIR/NAME-PID-XXXXXX (mode 0700, PID this process's; /tmp
// when TMPDIR is not set), in which every temporary_directory is made while it exists. It goes,
// with everything in it, when it is destroyed or end_all_runs() is called; should neither
// come (SIGKILL), the next process_folder of the same name removes it: before it makes its
// own, it removes every NAME-PID-* folder of this uid whose process no longer runs, without
// following links. One at a time. Throws std::system_error when it cannot be made.
class process_folder {
public:
    explicit process_folder(const std::string& name);
    ~process_folder();
    process_folder(const process_folder&) = delete;
    process_folder& operator=(const process_folder&) = delete;
    const std::filesystem::path& path() const { return where; }

private:
    std::filesystem::path where;
};

} // namespace runner
