// The program prints real addresses, which change from run to run: the walk is checked against
// the two addresses it starts from, the one that the pointer to a whole array holds first and
// the address of the array b. Everything else follows from those two.
#include "harness/harness.hpp"

#include <cstdint>
#include <cstdio>

namespace {

// The address at the start of line number (from 0) of text, as "%p" shows it, or 0 when that
// line does not start with an address.
std::uintptr_t address_on_line(const std::string& text, int number)
{
    std::size_t start = 0;
    for (int k = 0; k < number && start != std::string::npos; ++k) {
        start = text.find('\n', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos || text.compare(start, 2, "0x") != 0) {
        return 0;
    }
    return std::strtoull(text.c_str() + start + 2, nullptr, 16);
}

std::string shown(std::uintptr_t address)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(address));
    return text;
}

// The whole output, for a pointer that holds first and an array b at array.
std::string walk(std::uintptr_t first, std::uintptr_t array)
{
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text += shown(first + 20 * i) + " i\n";
    }
    for (int i = 0; i < 5; ++i) {
        text += shown(array + 4 * i) + "\n";
    }
    text += shown(array + 100) + " i\n";
    text += "'a' Over \n";
    for (int i = 0; i < 5; ++i) {
        text += std::to_string(i + 1) + " \n" + shown(array + 4 * i) + " i\n";
    }
    return text;
}

TEST(array_pointer_walk, steps_by_whole_arrays_then_by_elements)
{
    const harness::temporary_directory directory;
    const harness::run_result result =
        harness::run("array_pointer_walk", {{"", ""}}, {.directory = directory.path()});
    EXPECT_EQ(0, result.status);
    EXPECT_TRUE(harness::same_bytes("", result.errors)) << "in standard error";

    const std::uintptr_t first = address_on_line(result.output, 0);
    const std::uintptr_t array = address_on_line(result.output, 5);
    ASSERT_NE(0u, first) << "line 1 holds no address: " << harness::escaped(result.output);
    ASSERT_NE(0u, array) << "line 6 holds no address: " << harness::escaped(result.output);
    EXPECT_TRUE(harness::same_bytes(walk(first, array), result.output)) << "in standard output";
}

} // namespace
