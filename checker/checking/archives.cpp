// What is the same with libarchive and without: which names are archives', and what a check
// tool built without it says of one.
#include "checking/archives.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>

namespace check {

namespace {

constexpr std::array<std::string_view, 9> archive_endings = {
    ".zip", ".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tbz2", ".tar.xz", ".txz", ".7z"};

} // namespace

bool archive_named(std::string_view name)
{
    const std::string lowered = text::lowered(name);
    return std::any_of(archive_endings.begin(), archive_endings.end(), [&](std::string_view end) {
        return lowered.size() > end.size() && lowered.ends_with(end);
    });
}

std::string archives_need_the_library(std::string_view what)
{
    return std::string(what) +
           " is an archive, and this check tool was built without libarchive, which reads "
           "archives: install the Debian package libarchive-dev and remove build/check (or "
           "build/default), or check the folder that the archive unpacks to";
}

} // namespace check
