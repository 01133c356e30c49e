// The time left until a deadline, as poll takes it.
#pragma once

#include <algorithm>
#include <chrono>

namespace runner {

// Whole milliseconds, rounded up, and never below 0.
inline std::chrono::milliseconds left_until(std::chrono::steady_clock::time_point deadline)
{
    return std::max(
        std::chrono::milliseconds(0),
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
}

} // namespace runner
