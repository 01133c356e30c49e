/*
 * Words byte counts, times and signal numbers exactly, keeping the smaller unit or the bare number
 * where nothing better fits.
 */
#include "units.hpp"

#include <array>
#include <cstring>

namespace text {

std::string bytes(std::size_t count)
{
    constexpr std::array<const char*, 4> units = {"bytes", "KiB", "MiB", "GiB"};
    std::size_t unit = 0;
    // Divides only while nothing is lost: 1536 stays "1536 bytes", 0 stops at once, and 2048 GiB
    // stays in the last unit.
    while (unit + 1 < units.size() && count >= 1024 && count % 1024 == 0) {
        count /= 1024;
        ++unit;
    }
    return std::to_string(count) + " " + units[unit];
}

std::string seconds(std::chrono::milliseconds time)
{
    const auto count = time.count();
    // 1500 gives "1500 ms", 0 gives "0 s".
    if (count % 1000 == 0) {
        return std::to_string(count / 1000) + " s";
    }
    return std::to_string(count) + " ms";
}

std::string signal_name(int signal)
{
    // glibc returns the name without its SIG prefix, or null for an unknown number.
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation
                                   : "signal " + std::to_string(signal);
}

} // namespace text
