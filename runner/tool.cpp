#include "tool.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace runner {

void ignore_broken_pipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void reserve_standard_streams()
{
    for (const int stream : {0, 1, 2}) {
        if (::fcntl(stream, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // open gives the lowest free number, which is this one.
        const int opened = ::open("/dev/null", stream == 0 ? O_WRONLY : O_RDONLY);
        if (opened != stream) {
            std::_Exit(2);
        }
    }
}

} // namespace runner
