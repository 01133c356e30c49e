#include "limits.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace {

rlimit bounded(decltype(RLIMIT_CPU) resource, rlim_t soft, rlim_t hard)
{
    rlimit now{};
    if (::getrlimit(resource, &now) != 0) {
        throw std::system_error(errno, std::generic_category(), "getrlimit");
    }
    // Only root may raise a hard limit.
    if (::geteuid() != 0 && now.rlim_max != RLIM_INFINITY) {
        hard = std::min(hard, now.rlim_max);
        soft = std::min(soft, hard);
    }
    return {soft, hard};
}

} // namespace

std::vector<resource_limit> held_limits(const limits& limit)
{
    std::vector<resource_limit> held;
    if (limit.cpu_time.count() > 0) {
        // The runner stops the run at its limit; a second later, each process is stopped by
        // itself, should the runner not have looked in time.
        const auto soft = static_cast<rlim_t>(
            std::chrono::ceil<std::chrono::seconds>(limit.cpu_time + 1s).count());
        held.push_back({RLIMIT_CPU, bounded(RLIMIT_CPU, soft, soft + 1)});
    }
    if (limit.address_space != 0) {
        const rlim_t size = limit.address_space;
        held.push_back({RLIMIT_AS, bounded(RLIMIT_AS, size, size)});
    }
    if (limit.file_size != 0) {
        const rlim_t size = limit.file_size;
        held.push_back({RLIMIT_FSIZE, bounded(RLIMIT_FSIZE, size, size)});
    }
    held.push_back({RLIMIT_CORE, {0, 0}});
    return held;
}

bool set_limits(const std::vector<resource_limit>& limits) noexcept
{
    return std::all_of(limits.begin(), limits.end(), [](const resource_limit& each) {
        return ::setrlimit(each.resource, &each.value) == 0;
    });
}

} // namespace runner
