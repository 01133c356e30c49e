#include "copies.hpp"

#include "descriptor.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail_system(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

bool is_regular(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

// Copies the open file into the folder under name, unless it is larger than max_size.
bool copy_file(int from, int folder, const char* name, std::uintmax_t max_size)
{
    const descriptor to(::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (to.get() < 0) {
        fail_system(std::string("create ") + name);
    }
    std::array<char, 65536> buffer{};
    std::uintmax_t copied = 0;
    while (true) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail_system(std::string("read ") + name);
        }
        if (got == 0) {
            return true;
        }
        copied += static_cast<std::uintmax_t>(got);
        if (copied > max_size) {
            ::unlinkat(folder, name, 0);
            return false;
        }
        if (::write(to.get(), buffer.data(), static_cast<std::size_t>(got)) != got) {
            fail_system(std::string("write ") + name);
        }
    }
}

} // namespace

std::vector<fs::path> copy_regular_files(const fs::path& from, const fs::path& to,
                                         std::uintmax_t max_size)
{
    const descriptor source(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (source.get() < 0) {
        fail_system("open " + from.string());
    }
    if (::mkdir(to.c_str(), 0755) != 0 || ::chmod(to.c_str(), 0755) != 0) {
        fail_system("mkdir " + to.string());
    }
    const descriptor target(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target.get() < 0) {
        fail_system("open " + to.string());
    }
    std::vector<fs::path> left_out;
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        // Nothing but a regular file is opened, and what was opened is checked again, since
        // the entry may have changed in between.
        struct stat listed {};
        struct stat opened {};
        bool copied = false;
        if (::fstatat(source.get(), name.c_str(), &listed, AT_SYMLINK_NOFOLLOW) == 0 &&
            is_regular(listed) && static_cast<std::uintmax_t>(listed.st_size) <= max_size) {
            const descriptor file(
                ::openat(source.get(),
                         name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            copied = file.get() >= 0 && ::fstat(file.get(), &opened) == 0 && is_regular(opened) &&
                     opened.st_ino == listed.st_ino && opened.st_dev == listed.st_dev &&
                     copy_file(file.get(), target.get(), name.c_str(), max_size);
        }
        if (!copied) {
            left_out.emplace_back(name);
        }
    }
    std::sort(left_out.begin(), left_out.end());
    return left_out;
}

} // namespace runner
