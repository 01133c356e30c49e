#include "tables/registry.hpp"

#include <cstring>
#include <dlfcn.h>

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

// How the C library answers a comparison: as the C library itself does, which gives the
// difference of the first differing bytes with glibc; or as a build with AddressSanitizer
// answers it, whose strcmp and strncmp give only -1, 0 or 1.
enum class library { c_library, sanitized };

// The C library's own strcmp and strncmp, as a program built without the sanitizers calls them:
// looked up in libc.so.6, so that the answer is the same in a reader of the tables that is
// itself built with AddressSanitizer, which intercepts both. This process's own where there is
// no libc.so.6.
template <typename Function>
Function* from_the_c_library(const char* name, Function* otherwise)
{
    void* library = ::dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    void* found = library != nullptr ? ::dlsym(library, name) : nullptr;
    return found != nullptr ? reinterpret_cast<Function*>(found) : otherwise;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

std::string shown(int result, library answering)
{
    return std::to_string(answering == library::sanitized ? sign(result) : result);
}

std::string compared(const char* first, const char* second, library answering)
{
    static const auto compare = from_the_c_library<int(const char*, const char*)>(
        "strcmp", [](const char* one, const char* other) { return std::strcmp(one, other); });
    return shown(compare(at_run_time(first).c_str(), at_run_time(second).c_str()), answering);
}

std::string compared(const char* first, const char* second, std::size_t limit, library answering)
{
    static const auto compare = from_the_c_library<int(const char*, const char*, std::size_t)>(
        "strncmp", [](const char* one, const char* other, std::size_t count) {
            return std::strncmp(one, other, count);
        });
    return shown(compare(at_run_time(first).c_str(), at_run_time(second).c_str(), limit),
                 answering);
}

const char* const hello_world = "Hello world!";
const char* const something_else = "Something else!";
const char* const hello = "Hello";

std::string tour(library answering)
{
    return "Length of string is 12\n\n"
           "Result after strcmp on string1 and string2: " +
           compared(hello_world, hello_world, answering) +
           "\n"
           "Result after strcmp on string1 and string3: " +
           compared(hello_world, something_else, answering) +
           "\n"
           "Result after strcmp on string1 and string4: " +
           compared(hello_world, hello, answering) +
           "\n\n"
           "Result after strncmp on string1 and string2 on first 5 chars is: " +
           compared(hello_world, hello_world, 5, answering) +
           "\n"
           "Result after strncmp on string1 and string3 on first 5 chars is: " +
           compared(hello_world, something_else, 5, answering) +
           "\n"
           "Result after strncmp on string1 and string4 on first 5 chars is: " +
           compared(hello_world, hello, 5, answering) +
           "\n\n"
           "string1 after concatenating string3 is 'Hello world!Something else!'\n\n"
           "string4 after concatenating the first 5 chars of string1 is 'HelloHello'\n\n"
           "string 'from' the first occurence of 'e' iselloHello";
}

const std::vector<tables::dialogue> rows = {
    {.kind = required,
     .name = "tour",
     .input = "",
     .output = tour(library::c_library),
     .sanitized_output = tour(library::sanitized)},
};

} // namespace

const tables::registration string_library_tour_table("string_library_tour", [] {
    return tables::rows_of("string_library_tour", rows);
});
