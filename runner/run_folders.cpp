/*
 * Makes directories with mkdtemp and removes them in the destructors. The two classes meet in one
 * mutex-guarded path: a process_folder sets it once its directory exists and clears it before
 * removal, and each temporary_directory reads it to choose its parent. A process_folder must
 * therefore be constructed before the temporary directories meant to go into it, and outlive them.
 */
#include "run_folders.hpp"

#include "sampling.hpp"
#include "under_way.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

// The process_folder while there is one, where temporary directories go.
struct placement {
    std::mutex lock;
    std::filesystem::path folder;
};

placement& place()
{
    static placement only;
    return only;
}

std::filesystem::path folder_for_temporaries()
{
    // The path is returned by value, so the caller's copy stays valid after the lock is released.
    const std::scoped_lock hold(place().lock);
    return place().folder.empty() ? std::filesystem::temp_directory_path() : place().folder;
}

// The PID in the name NAME-PID-XXXXXX of a process_folder, or 0 when entry is not one.
pid_t owner_of(std::string_view entry, const std::string& name)
{
    constexpr std::size_t made_up = std::string_view("-XXXXXX").size();
    // The length test demands at least one character for the PID and keeps the index below in
    // range. With name "run", "run-123-abcdef" has 14 characters, more than 3 + 1 + 7, and a dash
    // at index 7, so "123" is parsed.
    if (!entry.starts_with(name + "-") || entry.size() <= name.size() + 1 + made_up ||
        entry[entry.size() - made_up] != '-') {
        return 0;
    }
    const char* first = entry.data() + name.size() + 1;
    const char* last = entry.data() + entry.size() - made_up;
    pid_t owner = 0;
    const auto [end, failed] = std::from_chars(first, last, owner);
    // Requiring end == last refuses a number with anything after it, such as "12x".
    return failed == std::errc() && end == last && owner > 0 ? owner : 0;
}

// Removes what processes that no longer run left in base: their folders NAME-PID-*, those of
// this uid alone, and not what a link of that name leads to.
void remove_left_behind(const std::filesystem::path& base, const std::string& name)
{
    std::error_code failed;
    for (auto each = std::filesystem::directory_iterator(base, failed);
         !failed && each != std::filesystem::directory_iterator();
         each.increment(failed)) {
        const pid_t owner = owner_of(each->path().filename().string(), name);
        struct stat status {};
        if (owner == 0 || ::lstat(each->path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::geteuid()) {
            continue;
        }
        // Signal 0 only tests for existence. Only ESRCH proves the process gone: EPERM means that
        // it runs as another user, and a PID in use again also keeps the folder.
        if (::kill(owner, 0) != 0 && errno == ESRCH) {
            remove_folder(each->path());
        }
    }
}

} // namespace

temporary_directory::temporary_directory()
{
    std::string pattern = (folder_for_temporaries() / "dialogue-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern, so the path is stored only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    where = pattern;
    under_way::note_directory(where);
}

temporary_directory::~temporary_directory()
{
    under_way::forget_directory(where);
    remove_folder(where);
}

process_folder::process_folder(const std::string& name)
{
    const char* setting = std::getenv("TMPDIR");
    const std::filesystem::path base = setting != nullptr && *setting != '\0' ? setting : "/tmp";
    remove_left_behind(base, name);
    std::string pattern = (base / (name + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    where = pattern;
    under_way::note_directory(where);
    const std::scoped_lock hold(place().lock);
    place().folder = where;
}

process_folder::~process_folder()
{
    {
        // Cleared first, so that no new temporary directory is placed in a folder being removed;
        // the block frees the lock before the slow removal.
        const std::scoped_lock hold(place().lock);
        place().folder.clear();
    }
    under_way::forget_directory(where);
    remove_folder(where);
}

} // namespace runner
