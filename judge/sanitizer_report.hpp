// What a report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer on a run's
// standard error tells: its first lines, the student's frames among them, what the program did
// in a few words, and where in its sources.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace judge {

// Whether this code is built with AddressSanitizer, as every program of its build tree is: a
// program under check or under test is taken to be built like the tool that runs it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool built_with_sanitizers = true;
#elif defined(__has_feature)
inline constexpr bool built_with_sanitizers = __has_feature(address_sanitizer);
#else
inline constexpr bool built_with_sanitizers = false;
#endif

// Where the program's files are, as its sanitizer's report names them: the folder of the
// sources it was compiled from (empty where they are not known) and the folder of its
// executable.
struct program_places {
    std::filesystem::path sources;
    std::string executable_folder;
};

// The first lines of a sanitizer's report, from the line where it starts, or nothing when there
// is none. Where the sources are known, a frame of the stack is kept only where it is the
// program's own, in its sources or its executable (not the C library's, nor the sanitizer's),
// and the program's files are named as the student names them, without the folders of their
// copies. Each line made safe, cut to a report's width, and indented.
std::string sanitizer_report_in(std::string_view errors, const program_places& places);

// What the report says the program did, in a few words: "writes outside an array", "leaves
// memory unfreed", "undefined behaviour: signed integer overflow ...".
std::string finding_in(std::string_view errors);

// The first place in the sources folder that the report names, FILE:LINE (heap_array_sort.c:17):
// a frame "#1 0x... in main FOLDER/heap_array_sort.c:17:5", or "FOLDER/x.c:3:9: runtime error:
// ...". Empty where it names none, or the sources are not known.
std::string first_source_line(std::string_view errors, const std::filesystem::path& sources);

// The settings under which a program built with the sanitizers runs: it stops at the first
// report, may be refused memory as the C library refuses it, and LeakSanitizer reports a block
// left to the end only with detect_leaks.
std::vector<std::string> sanitizer_environment(bool detect_leaks);

} // namespace judge
