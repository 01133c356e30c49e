// A check tool built where CMake found no libarchive: it reads and writes no archive, and says so.
#include "checking/archives.hpp"

namespace check {

bool reads_archives()
{
    return false;
}

unpacked unpack_archive(int /*file*/, std::string_view /*shown*/,
                        const std::filesystem::path& /*into*/, const unpack_limits& /*limit*/)
{
    throw unreadable_archive("this check tool was built without libarchive, which reads archives: "
                             "the Debian package libarchive-dev");
}

std::string zip_of(const std::vector<zipped_file>& /*files*/)
{
    throw std::runtime_error("this check tool was built without libarchive, which writes zips");
}

} // namespace check
