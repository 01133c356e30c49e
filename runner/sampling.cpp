#include "sampling.hpp"

#include "folder_stream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace runner {

namespace {

std::string folder_of(pid_t process)
{
    return "/proc/" + std::to_string(process);
}

// The owner's rights that a walk needs on a folder: to list it and to look at its entries, and
// to remove them.
constexpr mode_t to_list_and_enter = S_IRUSR | S_IXUSR;
constexpr mode_t to_empty = S_IRWXU;

// Opens the folder name in the folder at, whose status is given, for reading, without following
// a link. A folder of this process's user that lacks the rights needed is given the owner's
// rights back first; a program can have taken them away, never those of another user.
folder_stream open_to_walk(int at, const char* name, const struct stat& status, mode_t needed)
{
    if (status.st_uid == ::geteuid() && (status.st_mode & needed) != needed) {
        ::fchmodat(at, name, (status.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    }
    return listing_of(::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The bounds of a walk that measures, 0 for none.
struct tally {
    std::uintmax_t byte_bound;
    std::size_t entry_bound;

    bool passed_by(const folder_usage& counted) const
    {
        return (byte_bound > 0 && counted.bytes > byte_bound) ||
               (entry_bound > 0 && counted.entries > entry_bound);
    }
};

// Adds what the folder holds, and what its folders hold, to counted, until it passes a bound.
void add_up(folder_stream folder, const tally& bounds, folder_usage& counted)
{
    if (!folder) {
        return;
    }
    const int at = ::dirfd(folder.get());
    while (!bounds.passed_by(counted)) {
        const dirent* entry = ::readdir(folder.get());
        if (entry == nullptr) {
            return;
        }
        if (is_dot_or_dot_dot(entry->d_name)) {
            continue;
        }
        ++counted.entries;
        struct stat status {};
        if (::fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            counted.bytes += static_cast<std::uintmax_t>(status.st_size);
        } else if (S_ISDIR(status.st_mode)) {
            add_up(open_to_walk(at, entry->d_name, status, to_list_and_enter), bounds, counted);
        }
    }
}

// Removes the entry name of the folder at, a folder with everything below it: whether it was.
bool remove_entry(int at, const char* name);

// Removes everything that the folder holds. Entries removed while a folder is read may make
// the reading pass over others, so it is read again until a reading removes nothing.
void empty(folder_stream folder)
{
    if (!folder) {
        return;
    }
    const int at = ::dirfd(folder.get());
    for (bool removed = true; removed;) {
        removed = false;
        ::rewinddir(folder.get());
        while (const dirent* entry = ::readdir(folder.get())) {
            if (!is_dot_or_dot_dot(entry->d_name) && remove_entry(at, entry->d_name)) {
                removed = true;
            }
        }
    }
}

bool remove_entry(int at, const char* name)
{
    if (::unlinkat(at, name, 0) == 0) {
        return true;
    }
    struct stat status {};
    if (errno != EISDIR || ::fstatat(at, name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode)) {
        return false;
    }
    empty(open_to_walk(at, name, status, to_empty));
    return ::unlinkat(at, name, AT_REMOVEDIR) == 0;
}

// The lines of /proc/PID/status that start with one of the names, in the file's order.
std::string status_lines(pid_t process, std::initializer_list<std::string_view> names)
{
    std::ifstream status(folder_of(process) + "/status");
    std::string found;
    for (std::string line; std::getline(status, line);) {
        for (const std::string_view name : names) {
            if (line.starts_with(name)) {
                found += line + "\n";
            }
        }
    }
    return found;
}

// The fields of /proc/PID/stat, counted from 1: the processor time of the process itself (utime
// and stime), of its children that it has waited for (cutime and cstime), in clock ticks, and
// its resident set (rss, in pages).
constexpr int own_time = 14;
constexpr int collected_time_field = 16;
constexpr int last_time = 17;
constexpr int resident_set = 24;

// What the process takes, from one read of /proc/PID/stat: the processor time from the field
// first_time to cstime, and its resident set. The name between parentheses may hold spaces: the
// fields are counted after it.
sample sample_of_one(pid_t process, int first_time = own_time)
{
    std::ifstream stat_file(folder_of(process) + "/stat");
    std::string line;
    std::getline(stat_file, line);
    std::istringstream fields(line.substr(std::min(line.size(), line.rfind(')') + 1)));
    std::string field;
    long ticks = 0;
    long pages = 0;
    for (int number = 3; number <= resident_set && fields >> field; ++number) {
        if (number >= first_time && number <= last_time) {
            ticks += std::atol(field.c_str());
        } else if (number == resident_set) {
            pages = std::atol(field.c_str());
        }
    }
    return {std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK)),
            static_cast<std::size_t>(std::max(pages, 0L) * ::sysconf(_SC_PAGESIZE))};
}

} // namespace

std::vector<pid_t> descendants(pid_t child)
{
    std::vector<pid_t> found = {child};
    for (std::size_t next = 0; next < found.size() && found.size() < 1024; ++next) {
        std::error_code failed;
        const std::filesystem::path tasks = folder_of(found[next]) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
            std::ifstream children(task.path() / "children");
            pid_t each = 0;
            while (children >> each) {
                found.push_back(each);
            }
        }
    }
    return found;
}

pid_t first_child_of(pid_t parent)
{
    std::ifstream listed("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                         "/children");
    pid_t child = 0;
    listed >> child;
    return child;
}

std::vector<pid_t> processes_below(pid_t keeper)
{
    std::vector<pid_t> found = descendants(keeper);
    found.erase(found.begin());
    return found;
}

std::chrono::milliseconds collected_time(pid_t keeper)
{
    return sample_of_one(keeper, collected_time_field).cpu_time;
}

sample sample_of(const std::vector<pid_t>& processes)
{
    sample taken;
    for (const pid_t each : processes) {
        const sample own = sample_of_one(each);
        taken.cpu_time += own.cpu_time;
        taken.memory += own.memory;
    }
    return taken;
}

std::string read_of_standard_input(pid_t process)
{
    // /proc/PID/syscall: the number of the call the process is blocked in, in this machine's own
    // numbering (read(2) is 0 on x86-64 and 63 on arm64), then its arguments in hexadecimal.
    std::ifstream call_file(folder_of(process) + "/syscall");
    std::string call;
    std::getline(call_file, call);
    std::istringstream fields(call);
    long number = -1;
    std::string descriptor;
    if (!(fields >> number >> descriptor) || (number != SYS_read && number != SYS_readv) ||
        descriptor != "0x0") {
        return "";
    }
    return call + "\n" +
           status_lines(process, {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"});
}

folder_usage usage_of_folders(std::span<const std::filesystem::path> folders,
                              std::uintmax_t byte_bound, std::size_t entry_bound)
{
    folder_usage counted;
    const tally bounds{byte_bound, entry_bound};
    for (const std::filesystem::path& folder : folders) {
        struct stat status {};
        if (::fstatat(AT_FDCWD, folder.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(status.st_mode)) {
            add_up(
                open_to_walk(AT_FDCWD, folder.c_str(), status, to_list_and_enter), bounds, counted);
        }
    }
    return counted;
}

folder_usage usage_of_folder(const std::filesystem::path& folder, std::uintmax_t byte_bound,
                             std::size_t entry_bound)
{
    return usage_of_folders({&folder, 1}, byte_bound, entry_bound);
}

void empty_folder(const std::filesystem::path& folder) noexcept
{
    struct stat status {};
    if (::fstatat(AT_FDCWD, folder.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
        empty(open_to_walk(AT_FDCWD, folder.c_str(), status, to_empty));
    }
}

void remove_folder(const std::filesystem::path& folder) noexcept
{
    struct stat status {};
    if (::fstatat(AT_FDCWD, folder.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        empty(open_to_walk(AT_FDCWD, folder.c_str(), status, to_empty));
        ::rmdir(folder.c_str());
    } else {
        ::unlink(folder.c_str());
    }
}

} // namespace runner
