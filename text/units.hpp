// Quantities as a person reads them in a report: a number of bytes, a time, a signal.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace text {

// A number of bytes in the largest unit that holds it whole: "1 GiB", "64 MiB", "512 KiB",
// "1000 bytes".
std::string bytes(std::size_t count);

// A time in whole seconds where it is one, else in milliseconds: "10 s", "250 ms".
std::string seconds(std::chrono::milliseconds time);

// The signal's name, for example SIGSEGV, or "signal 99" for a number that names none.
std::string signal_name(int signal);

} // namespace text
