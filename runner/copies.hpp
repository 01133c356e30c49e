// The files of a submission as the check reads them, outside the sandbox and often as root:
// each opened once, by name in a folder already open, without following a link, and read from
// that descriptor alone, within a bound.
#pragma once

#include "descriptor.hpp"
#include "limits.hpp"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace runner {

// Why what is under a name is not a regular file, after the name: "is a link, not a file", "is a
// FIFO, not a file", or, where not even its type was found, "cannot be read: " and the error.
std::string not_a_file(mode_t type, int error);

// A folder opened without following a link in its last part; not open (with errno set) when it
// cannot be.
descriptor open_folder(const std::filesystem::path& folder);

// What is under a name in an open folder, opened once: without following a link, without
// waiting for a FIFO's writer, never becoming a terminal's controlling process. Only a regular
// file stays open.
struct opened_file {
    descriptor file;       // open when it is a regular file
    struct stat status {}; // of what was opened; of a link or a socket only its type
    int error = 0;         // errno, when neither a file nor its type could be found

    bool is_regular() const { return file.is_open(); }
    bool missing() const { return error == ENOENT; }
};
opened_file open_in(int folder, const std::string& name);

// What a run left under a name in its folder (an open descriptor of it), read as a program's
// file only: opened once, as a regular file, without following a link, and at most most
// bytes of it.
struct left_file {
    std::string bytes;
    std::uintmax_t size = 0; // the whole file's, which may be more than was read
    bool missing = false;
    // Why it was not read, in a few words: "is a link, not a file", "cannot be read: ...".
    std::string not_read = {};

    bool cut() const { return size > bytes.size(); }
};
left_file read_left_file(int folder, const std::string& name, std::size_t most);

// Copies the size bytes at the start of the open file into the folder under name, made fresh
// with mode: the holes of a sparse file stay holes, and a file that grew since its size was
// taken is copied only that far. Throws std::system_error when it cannot.
void copy_open_file(int from, std::uintmax_t size, int folder, const std::string& name,
                    mode_t mode);

// How much a copy of sources takes: each file, and all of them together.
struct copy_limits {
    std::uintmax_t each = 16 * mebibyte;
    std::uintmax_t total = 16 * mebibyte;
};
inline constexpr copy_limits source_limits = {};

// A source or header that a copy left out, and why.
struct left_out {
    enum class reason {
        not_a_file,    // a link, a FIFO, a folder, a device or a socket: type says which
        hard_link,     // it has other names too: links says how many in all
        too_large,     // size is over copy_limits::each
        over_the_total // size would take the copies over copy_limits::total
    };
    std::string name;
    reason why = reason::not_a_file;
    mode_t type = 0;
    std::uintmax_t size = 0; // of a regular file
    nlink_t links = 1;
    int error = 0; // when not even its type could be found

    bool operator==(const left_out&) const = default;
};

// Whether copy_sources takes a file of this name for a source or a header: it has one of their
// endings, or none at all.
bool copied_for_a_compile(std::string_view name);

// Makes the folder to (mode 0755) and copies into it, mode 0644, each source and header at the
// top of the folder from, so that a compile sees nothing else of the submission: regular files
// of one name each, within limit, the smallest first, so that one large file does not crowd
// out the others. Of the files without an ending, only those that no one may execute are
// taken for headers: the others, an executable of another build among them, are passed over.
// Returns what it left out, in name order. Throws std::system_error when from cannot be read or
// to cannot be made.
std::vector<left_out> copy_sources(const std::filesystem::path& from,
                                   const std::filesystem::path& to,
                                   const copy_limits& limit = source_limits);

} // namespace runner
