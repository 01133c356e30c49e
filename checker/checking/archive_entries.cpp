/*
 * Turns the entries of an archive that are not unpacked into notes for a reader, and takes entry
 * paths apart to judge them. A notes_of_entries gathers refusals through add and an early end
 * through stopped_at, and lines then puts them together, with a count in place of the notes beyond
 * a fixed number per reason. The path functions are separate from it: parts_of refuses a path that
 * leads out or splits it, joined_path builds a path from leading parts, and too_long holds path
 * and parts against the limits.
 */
#include "checking/archive_entries.hpp"

#include "command_line/names.hpp"

#include "text/units.hpp"

#include <algorithm>

namespace check {

namespace {

// Deeper or longer than this, an entry is no student's file.
constexpr std::size_t deepest_entry = 32;
constexpr std::size_t longest_part = 255;
constexpr std::size_t longest_path = 1024;

} // namespace

// The rows must stand in the order of the values of not_unpacked, because add uses the value as
// the index; a reason added in one place needs its row at the same position here.
std::array<notes_of_entries::why_said, reasons> notes_of_entries::whys(const unpack_limits& limit)
{
    const std::string source = text::bytes(limit.each);
    const std::string folder = text::bytes(limit.folder);
    const std::string entries = std::to_string(limit.folder_entries);
    return {{
        {"its path leads out of the archive", "their paths lead out of the archive"},
        {"its path is too long or too deep", "their paths are too long or too deep"},
        {"it is a symbolic link", "they are symbolic links"},
        {"it is a hard link", "they are hard links"},
        {"it is a device", "they are devices"},
        {"it is a FIFO", "they are FIFOs"},
        {"it is a socket", "they are sockets"},
        {"it is not a file", "they are not files"},
        {"it is encrypted", "they are encrypted"},
        {"it is more than " + source + ", the most that a source may be",
         "they are more than " + source + ", the most that a source may be"},
        {"its folder already holds " + folder + ", as much as a student's sources may take",
         "their folder already holds " + folder + ", as much as a student's sources may take"},
        {"its folder already holds " + entries + " entries",
         "their folder already holds " + entries + " entries"},
        {"the archive holds an entry of that name before it",
         "the archive holds entries of their names before them"},
        {"a file of the archive has the name of a folder above it",
         "files of the archive have the names of folders above them"},
        {"it cannot be read", "they cannot be read"},
        {"its name cannot be read", "their names cannot be read"},
    }};
}

notes_of_entries::notes_of_entries(std::string_view shown, const unpack_limits& limit)
    : archive_name(shown_name(shown)),
      said(whys(limit))
{
}

void notes_of_entries::add(not_unpacked why, std::string_view entry, const std::string& detail)
{
    const auto index = static_cast<std::size_t>(why);
    // Counts before comparing, so refusals beyond the shown ones still reach the total in lines;
    // their names and details are dropped.
    if (++counted[index] <= shown_per_reason) {
        notes.push_back(archive_name + ": " + shown_name(entry) + " is not unpacked: " +
                        said[index].one + (detail.empty() ? "" : ": " + detail));
    }
}

// Keeps a single line: a later call replaces an earlier one. An empty entry words it for the whole
// archive.
void notes_of_entries::stopped_at(std::string_view entry, const std::string& why)
{
    stop_line =
        archive_name + ": " +
        (entry.empty() ? "its entries are" : "the entries from " + shown_name(entry) + " on are") +
        " not unpacked: " + why;
}

std::vector<std::string> notes_of_entries::lines() const
{
    std::vector<std::string> all = notes;
    for (std::size_t i = 0; i < reasons; ++i) {
        if (counted[i] > shown_per_reason) {
            all.push_back(archive_name + ": " + std::to_string(counted[i] - shown_per_reason) +
                          " more entries are not unpacked: " + said[i].several);
        }
    }
    if (!stop_line.empty()) {
        all.push_back(stop_line);
    }
    return all;
}

// Both slashes separate, and any ".." is refused, even in "a/../b", which would stay inside. An
// empty path or "." gives an empty list, not nullopt.
std::optional<std::vector<std::string>> parts_of(std::string_view path)
{
    if (path.starts_with('/') || path.starts_with('\\')) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // "a//./b\c" gives a, b and c. After a trailing slash begin equals the size, which yields one
    // empty part that is skipped; the next begin is past the size and ends the loop.
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", begin), path.size());
        const std::string_view part = path.substr(begin, end - begin);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        begin = end + 1;
    }
    return parts;
}

// Needs count to be at most parts.size(). A smaller count gives a folder above: a, b, c with 2
// gives "a/b".
std::string joined_path(const std::vector<std::string>& parts, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        path += (i == 0 ? "" : "/") + parts[i];
    }
    return path;
}

// The limits themselves still pass, and lengths are in bytes: a part of 255 is accepted, one of
// 256 is not.
bool too_long(const std::string& path, const std::vector<std::string>& parts)
{
    return parts.size() > deepest_entry || path.size() > longest_path ||
           std::any_of(parts.begin(), parts.end(), [](const std::string& part) {
               return part.size() > longest_part;
           });
}

} // namespace check
