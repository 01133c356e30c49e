// A folder open for listing its entries, closed when it goes.
#pragma once

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <unistd.h>

namespace runner {

struct closes_a_folder {
    void operator()(DIR* stream) const { ::closedir(stream); }
};
using folder_stream = std::unique_ptr<DIR, closes_a_folder>;

// The listing of the folder open as opened, which it then holds; none, with opened closed and
// errno kept, where opened is not open or cannot be listed.
inline folder_stream listing_of(int opened)
{
    if (opened < 0) {
        return nullptr;
    }
    DIR* stream = ::fdopendir(opened);
    if (stream == nullptr) {
        const int error = errno;
        ::close(opened);
        errno = error;
    }
    return folder_stream(stream);
}

inline bool is_dot_or_dot_dot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace runner
