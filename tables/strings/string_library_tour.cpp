#include "tables/registry.hpp"

#include <array>
#include <cstring>

namespace {

// A copy of text that the compiler cannot see through, so that a comparison of it is the C
// library's answer at run time, as in the program, and never a value worked out in advance.
std::string at_run_time(const char* text)
{
    std::string copy;
    for (const volatile char* c = text; *c != '\0'; ++c) {
        copy += *c;
    }
    return copy;
}

const char* const hello_world = "Hello world!";
const char* const something_else = "Something else!";
const char* const hello = "Hello";

// The six comparisons in the order the tour prints them, as this process's C library gives
// them: the difference of the first differing bytes with glibc, only -1, 0 or 1 under
// AddressSanitizer.
std::array<int, 6> comparisons()
{
    const std::string first = at_run_time(hello_world);
    const std::string second = at_run_time(hello_world);
    const std::string third = at_run_time(something_else);
    const std::string fourth = at_run_time(hello);
    return {std::strcmp(first.c_str(), second.c_str()),
            std::strcmp(first.c_str(), third.c_str()),
            std::strcmp(first.c_str(), fourth.c_str()),
            std::strncmp(first.c_str(), second.c_str(), 5),
            std::strncmp(first.c_str(), third.c_str(), 5),
            std::strncmp(first.c_str(), fourth.c_str(), 5)};
}

// The same comparisons with only their signs: what a library that returns no more gives.
std::array<int, 6> signs_of(std::array<int, 6> results)
{
    for (int& result : results) {
        result = (result > 0) - (result < 0);
    }
    return results;
}

std::string tour(const std::array<int, 6>& results)
{
    const auto shown = [&](std::size_t i) { return std::to_string(results[i]); };
    return "Length of string is 12\n\n"
           "Result after strcmp on string1 and string2: " +
           shown(0) +
           "\n"
           "Result after strcmp on string1 and string3: " +
           shown(1) +
           "\n"
           "Result after strcmp on string1 and string4: " +
           shown(2) +
           "\n\n"
           "Result after strncmp on string1 and string2 on first 5 chars is: " +
           shown(3) +
           "\n"
           "Result after strncmp on string1 and string3 on first 5 chars is: " +
           shown(4) +
           "\n"
           "Result after strncmp on string1 and string4 on first 5 chars is: " +
           shown(5) +
           "\n\n"
           "string1 after concatenating string3 is 'Hello world!Something else!'\n\n"
           "string4 after concatenating the first 5 chars of string1 is 'HelloHello'\n\n"
           "string 'from' the first occurence of 'e' iselloHello";
}

const std::string as_returned = tour(comparisons());
const std::string as_signs = tour(signs_of(comparisons()));

const std::vector<tables::dialogue> rows = {
    // Only the sign of a comparison is fixed: the program prints what its own C library returns,
    // glibc's differences of bytes, or the bare signs of a library that gives no more, such as
    // AddressSanitizer's, whose strcmp a build with --sanitize calls. Any other output is
    // compared with the comparisons as this process's library returns them.
    {.kind = required,
     .name = "tour",
     .input = "",
     .output = as_returned,
     .output_from =
         [](const std::string& printed) { return printed == as_signs ? as_signs : as_returned; }},
    // Our own build runs with the C library of this process, and prints what it returns.
    {choice, "comparisons_as_this_c_library_returns_them", "", as_returned},
};

} // namespace

const tables::registration string_library_tour_table("string_library_tour", [] {
    return tables::rows_of("string_library_tour", rows);
});
