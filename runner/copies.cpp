/*
 * Turns names in an open folder into checked descriptors, and reads or copies only from those.
 * open_in is the gate: it opens a name once, takes the type and size from the descriptor itself
 * and closes what is not a regular file, while keeping its type for the message. read_left_file
 * and copy_sources both go through it, so a name swapped after the check cannot change which file
 * is read. copy_sources lists the candidates by size, passes each through open_in, then either
 * hands the descriptor to copy_open_file or records why it was left out. Failed system calls of a
 * copy surface as exceptions made from errno.
 */
#include "copies.hpp"

#include "folder_stream.hpp"
#include "fork_lock.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

namespace fs = std::filesystem;

// Reads errno at the throw, so call it straight after the failing call, with nothing between that
// could change errno.
[[noreturn]] void fail_system(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// open_in relies on these: O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK lets the open
// of a FIFO return at once.
constexpr int read_flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The names in the open folder, but . and .., from a descriptor of their own.
std::vector<std::string> names_in(int folder)
{
    // The stream takes over the descriptor it is given and closes it, so "." is opened anew: the
    // caller's folder stays open for the fstatat and openat calls that follow.
    const folder_stream listing =
        listing_of(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing) {
        fail_system("list a folder");
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!is_dot_or_dot_dot(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    return names;
}

// Copies the bytes from .. from + count of one file to the same place in another.
void copy_range(int from, int to, off_t begin, off_t count, const std::string& name)
{
    std::array<char, 65536> buffer{};
    while (count > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(count, buffer.size()));
        const ssize_t got = ::pread(from, buffer.data(), wanted, begin);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail_system("read " + name);
        }
        // The target already has its full length, so stopping here leaves zeros where the lost
        // bytes were.
        if (got == 0) {
            return; // it shrank: the rest stays a hole
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::pwrite(to,
                                         buffer.data() + written,
                                         static_cast<std::size_t>(got - written),
                                         begin + written);
            if (put < 0 && errno != EINTR) {
                fail_system("write " + name);
            }
            // An interrupted write returns -1 and counts as 0 bytes, so the same part is tried
            // again; a short write goes on from where it stopped.
            written += std::max<ssize_t>(put, 0);
        }
        begin += got;
        count -= got;
    }
}

// What a file's type is, as a person names it: "a file", "a link", "a folder", "a FIFO", "a
// device", "a socket".
std::string_view kind_of(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return "a file";
    case S_IFLNK: return "a link";
    case S_IFDIR: return "a folder";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    case S_IFSOCK: return "a socket";
    default: return "not a file";
    }
}

// The endings of the files that a compile reads: sources and headers. A header may also have no
// ending at all, as hello_greeting's second file, hello, has none.
constexpr std::array<std::string_view, 9> source_endings = {
    ".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc"};

bool has_source_ending(std::string_view name)
{
    // Only the last dot counts, and case matters: "a.b.h" gives ".h" and is taken, "a.H" is not.
    // With the dot at 0, as in ".h", the name is a hidden file rather than an ending, and
    // has_no_ending refuses it too.
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 &&
           std::find(source_endings.begin(), source_endings.end(), name.substr(dot)) !=
               source_endings.end();
}

bool has_no_ending(std::string_view name)
{
    return name.find('.') == std::string_view::npos;
}

// A candidate for the copy, with its size as listed, to copy the smallest first.
struct listed {
    std::string name;
    std::uintmax_t size = 0;
};

std::vector<listed> sources_listed(int folder)
{
    std::vector<listed> found;
    for (std::string& name : names_in(folder)) {
        if (!copied_for_a_compile(name)) {
            continue;
        }
        struct stat status {};
        // This size only sets the order. A name whose status cannot be had is kept with size 0, so
        // that copy_sources still meets it and can report it.
        const bool known = ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        found.push_back({std::move(name), known ? static_cast<std::uintmax_t>(status.st_size) : 0});
    }
    std::sort(found.begin(), found.end(), [](const listed& one, const listed& other) {
        // Equal sizes fall back to the name, so which files fit under the total does not depend on
        // the order in which the folder lists them.
        return one.size != other.size ? one.size < other.size : one.name < other.name;
    });
    return found;
}

} // namespace

std::string not_a_file(mode_t type, int error)
{
    return error != 0 ? std::string("cannot be read: ") + std::strerror(error)
                      : "is " + std::string(kind_of(type)) + ", not a file";
}

bool copied_for_a_compile(std::string_view name)
{
    return has_source_ending(name) || has_no_ending(name);
}

descriptor open_folder(const fs::path& folder)
{
    return descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

opened_file open_in(int folder, const std::string& name)
{
    opened_file found;
    found.file = descriptor(::openat(folder, name.c_str(), read_flags));
    if (found.file.is_open()) {
        if (::fstat(found.file.get(), &found.status) != 0) {
            found.error = errno;
            found.file.close();
        } else if (!S_ISREG(found.status.st_mode)) {
            // A folder or a FIFO opens well but ends here: error stays 0 and status keeps the
            // type, which is what not_a_file needs to name it.
            found.file.close();
        }
        return found;
    }
    found.error = errno;
    if (found.error == ELOOP) {
        found.status.st_mode = S_IFLNK;
    } else if (found.error == ENXIO) {
        // A socket, or a device without its driver, opens as nothing: its type names it.
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            found.status.st_mode = status.st_mode & S_IFMT;
        }
    }
    // status starts zeroed, so a mode other than 0 means that the type was found. The error is
    // then dropped, since not_a_file would otherwise report it in place of the type.
    if (found.status.st_mode != 0) {
        found.error = 0;
    }
    return found;
}

left_file read_left_file(int folder, const std::string& name, std::size_t most)
{
    left_file left;
    const opened_file file = open_in(folder, name);
    if (!file.is_regular()) {
        left.missing = file.missing();
        left.not_read = not_a_file(file.status.st_mode, file.error);
        return left;
    }
    left.size = static_cast<std::uintmax_t>(file.status.st_size);
    // With a size of 100 and most at 40, 40 bytes are read while size stays 100, so cut() is true.
    left.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(left.size, most)));
    std::size_t got = 0;
    while (got < left.bytes.size()) {
        const ssize_t read = ::pread(file.file.get(),
                                     left.bytes.data() + got,
                                     left.bytes.size() - got,
                                     static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        // A file that shrank ends the reading early; bytes is then trimmed to what came, and size
        // still tells the length first seen.
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    left.bytes.resize(got);
    return left;
}

void copy_open_file(int from, std::uintmax_t size, int folder, const std::string& name, mode_t mode)
{
    // An executable may be run as soon as it is made: no process may be forked while it is
    // open for writing, or the child would hold it open, and its run would fail as busy.
    std::unique_lock no_fork(fork_lock(), std::defer_lock);
    if ((mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
        no_fork.lock();
    }
    // Declared after no_fork, so it is destroyed first: the file is closed before the lock lets a
    // fork go ahead. O_EXCL makes a name that already exists an error instead of overwriting it.
    const descriptor to(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!to.is_open()) {
        fail_system("create " + name);
    }
    const auto end = static_cast<off_t>(size);
    // Setting the length first makes the whole file one hole, so the loop below writes only the
    // data and a hole at the end needs no write. fchmod is needed because the umask may have taken
    // bits from the mode given to openat.
    if (::ftruncate(to.get(), end) != 0 || ::fchmod(to.get(), mode) != 0) {
        fail_system("size " + name);
    }
    // Goes from one stretch of data to the next. With 12288 bytes and data only in 4096 to 8191,
    // the first round finds data at 4096 and a hole at 8192 and copies 4096 bytes; the second
    // finds no data after 8192 (ENXIO) and stops.
    for (off_t at = 0; at < end;) {
        off_t data = ::lseek(from, at, SEEK_DATA);
        off_t hole = end;
        if (data < 0 && errno == ENXIO) {
            break; // a hole to the end
        }
        if (data < 0 && errno != EINVAL) {
            fail_system("read " + name);
        }
        if (data < 0) {
            data = at; // a file system without holes
        } else {
            const off_t found = ::lseek(from, data, SEEK_HOLE);
            // Bounded by end, for a file that has grown. Where no hole is found after data,
            // everything up to end is copied, so at moves forward in each round.
            hole = found > data ? std::min(end, found) : end;
        }
        if (data >= end) {
            break;
        }
        copy_range(from, to.get(), data, hole - data, name);
        at = hole;
    }
}

std::vector<left_out> copy_sources(const fs::path& from, const fs::path& to,
                                   const copy_limits& limit)
{
    // Opened before the target is made, so a source that cannot be opened leaves no empty folder
    // behind.
    const descriptor source = open_folder(from);
    if (!source.is_open()) {
        fail_system("open " + from.string());
    }
    // mkdir fails on a folder that exists, so the copy starts empty; chmod then sets the exact
    // mode whatever the umask.
    if (::mkdir(to.c_str(), 0755) != 0 || ::chmod(to.c_str(), 0755) != 0) {
        fail_system("mkdir " + to.string());
    }
    const descriptor target = open_folder(to);
    if (!target.is_open()) {
        fail_system("open " + to.string());
    }
    std::vector<left_out> left;
    std::uintmax_t total = 0;
    for (const listed& each : sources_listed(source.get())) {
        const opened_file file = open_in(source.get(), each.name);
        const auto size = static_cast<std::uintmax_t>(file.status.st_size);
        left_out why{.name = each.name,
                     .type = file.status.st_mode & S_IFMT,
                     .size = file.is_regular() ? size : 0};
        const bool executable = (file.status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
        // Passed over without a record: a folder called "build" or a program called "main" is no
        // header gone missing. A folder called "x.h" goes on and is reported.
        if (has_no_ending(each.name) && (!file.is_regular() || executable)) {
            continue;
        }
        // The first test that matches gives the reason, so the order counts: size and links mean
        // something only once the file is known to be regular. Here why.why keeps its default,
        // not_a_file.
        if (!file.is_regular()) {
            why.error = file.error;
        } else if (file.status.st_nlink > 1) {
            why.why = left_out::reason::hard_link;
            why.links = file.status.st_nlink;
        } else if (size > limit.each) {
            why.why = left_out::reason::too_large;
        } else if (total + size > limit.total) {
            // Only copied files count towards total. With a limit of 16 MiB and files of 1, 6 and
            // 10 MiB, the first two make 7 and the third would make 17, so it is left out.
            why.why = left_out::reason::over_the_total;
        } else {
            // Copies from the descriptor just checked, and only the size that was counted, so a
            // file growing meanwhile cannot pass the limits.
            copy_open_file(file.file.get(), size, target.get(), each.name, 0644);
            total += size;
            continue;
        }
        left.push_back(std::move(why));
    }
    // The loop ran in order of size; the result is promised in order of name.
    std::sort(left.begin(), left.end(), [](const left_out& one, const left_out& other) {
        return one.name < other.name;
    });
    return left;
}

} // namespace runner
