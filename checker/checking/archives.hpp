// Archives as a course site or a student hands them over (zip, tar, tar.gz, .bz2, .xz, 7z), read
// with libarchive into a folder of the check's own, as the check reads a student's files: no
// entry leads out of that folder, no link, device or FIFO is made, and what is unpacked is
// bounded per entry, per folder and in all; and the zip of the reports handed back. A check tool
// built without libarchive reads and writes none.
#pragma once

#include "runner/copies.hpp"
#include "runner/limits.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Whether this check tool was built with libarchive.
bool reads_archives();

// The line that says an archive cannot be read by a check tool built without libarchive.
std::string archives_need_the_library(std::string_view what);

// Whether the name ends as an archive's does: .zip, .tar, .tar.gz, .tgz, .tar.bz2, .tbz2,
// .tar.xz, .txz, .7z, in any case.
bool archive_named(std::string_view name);

// What an archive may unpack to. An entry and a folder are held to the limits of a student's
// sources; the whole archive to many students' worth. Only the files whose contents the check
// reads are unpacked whole (sources, headers, files without an ending, archives); the others
// are unpacked empty, by their names alone.
struct unpack_limits {
    std::uintmax_t each = runner::source_limits.each;
    std::uintmax_t folder = runner::source_limits.total; // the files directly in one folder
    std::size_t folder_entries = 10'000;
    std::uintmax_t total = 16 * runner::source_limits.total;
    std::size_t entries = 100'000; // read, unpacked or not
    // What may be decompressed in all, entries passed over included, where passing over one
    // means decompressing it: a compressed tar, or a 7z. Decoders that keep what they unpack in
    // memory as they go (xz, lzma, 7z) may decompress less.
    std::uintmax_t decompressed = 4 * runner::gibibyte;
    std::uintmax_t decompressed_in_memory = 256 * runner::mebibyte;
};
inline constexpr unpack_limits archive_limits = {};

// What unpacking did not unpack, a line each ("class.zip: ann/link.c is not unpacked: it is a
// symbolic link"), at most a few lines for each reason, the rest counted; and how many entries
// it read.
struct unpacked {
    std::vector<std::string> notes;
    std::size_t entries = 0;
};

// A file that is no archive that can be read, or an archive whose first entry cannot be; what()
// says why, as libarchive does.
class unreadable_archive : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Unpacks the archive open as file into the folder into, which it makes (mode 0700); shown names
// the archive in the notes. Throws unreadable_archive where not even its first entry can be
// read, std::system_error where into cannot be made, and unreadable_archive from a build
// without libarchive.
unpacked unpack_archive(int file, std::string_view shown, const std::filesystem::path& into,
                        const unpack_limits& limit = archive_limits);

// A file to put in a zip: its path there (folders separated by /) and its bytes.
struct zipped_file {
    std::string path;
    std::string content;
};

// A zip of the files, each folder of their paths an entry of its own before them, names in
// UTF-8. Throws std::runtime_error from a build without libarchive.
std::string zip_of(const std::vector<zipped_file>& files);

} // namespace check
