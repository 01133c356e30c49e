// The entries of an archive as the check unpacks them: the paths that it takes, and the notes
// of those that it does not unpack, and why. Nothing here reads an archive.
#pragma once

#include "checking/archives.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Why an entry is not unpacked.
enum class not_unpacked {
    outside,
    too_long,
    symbolic_link,
    hard_link,
    device,
    fifo,
    socket,
    not_a_file,
    encrypted,
    too_large,
    folder_full,
    folder_crowded,
    given_twice,
    clash,
    unreadable,
    unnamed,
};
constexpr std::size_t reasons = static_cast<std::size_t>(not_unpacked::unnamed) + 1;

// The notes of the entries not unpacked: the first few for each reason a line each, the others
// counted.
class notes_of_entries {
public:
    notes_of_entries(std::string_view shown, const unpack_limits& limit);

    void add(not_unpacked why, std::string_view entry, const std::string& detail = "");
    void stopped_at(std::string_view entry, const std::string& why);

    // The lines of the entries, those counted, and last where the unpacking stopped.
    std::vector<std::string> lines() const;

private:
    // How a line says why, of one entry and of several.
    struct why_said {
        std::string one;
        std::string several;
    };
    static std::array<why_said, reasons> whys(const unpack_limits& limit);

    static constexpr std::size_t shown_per_reason = 10;
    std::string archive_name;
    std::array<why_said, reasons> said;
    std::array<std::size_t, reasons> counted{};
    std::vector<std::string> notes;
    std::string stop_line;
};

// The parts of an entry's path, folders first, without the empty ones and the dots; none where
// it leads out of the folder it is unpacked in, as an absolute path or a .. does. A backslash
// separates too, as in a zip made on Windows.
std::optional<std::vector<std::string>> parts_of(std::string_view path);

// The first count parts, joined by slashes.
std::string joined_path(const std::vector<std::string>& parts, std::size_t count);

// Whether an entry's path is deeper or longer than a student's file's may be.
bool too_long(const std::string& path, const std::vector<std::string>& parts);

} // namespace check
