// The program prints real addresses, which change from run to run: the walk is checked against
// the two addresses it starts from, the one that the pointer to a whole array holds first and
// the address of the array b. Everything else follows from those two.
#include "tables/registry.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// The address at the start of line number (from 0) of text, as "%p" shows it, if that line
// starts with one.
std::optional<std::uintptr_t> address_on_line(const std::string& text, int number)
{
    std::size_t start = 0;
    for (int k = 0; k < number && start != std::string::npos; ++k) {
        start = text.find('\n', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos || text.compare(start, 2, "0x") != 0) {
        return std::nullopt;
    }
    return std::strtoull(text.c_str() + start + 2, nullptr, 16);
}

// An address as "%p" shows it, or a placeholder where the program printed none to start from.
std::string shown(std::optional<std::uintptr_t> address, std::uintptr_t offset)
{
    if (!address) {
        return "0x(an address)";
    }
    char text[32];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(*address + offset));
    return text;
}

// The whole output, for a pointer that holds first and an array b at array.
std::string walk(std::optional<std::uintptr_t> first, std::optional<std::uintptr_t> array)
{
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text += shown(first, 20 * i) + " i\n";
    }
    for (int i = 0; i < 5; ++i) {
        text += shown(array, 4 * i) + "\n";
    }
    text += shown(array, 100) + " i\n";
    text += "'a' Over \n";
    for (int i = 0; i < 5; ++i) {
        text += std::to_string(i + 1) + " \n" + shown(array, 4 * i) + " i\n";
    }
    return text;
}

// The walk that the addresses on lines 1 and 6 of what the program printed start.
std::string walk_from(const std::string& printed)
{
    return walk(address_on_line(printed, 0), address_on_line(printed, 5));
}

const std::vector<tables::dialogue> rows = {
    {.kind = required,
     .name = "steps_by_whole_arrays_then_by_elements",
     .input = "",
     .output = "",
     .output_from = walk_from},
};

} // namespace

const tables::registration array_pointer_walk_table("array_pointer_walk", [] {
    return tables::rows_of("array_pointer_walk", rows);
});
