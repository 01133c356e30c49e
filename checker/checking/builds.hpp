// The programs of a folder under check: an executable named after each, or its source, which is
// compiled first.
#pragma once

#include "runner/copies.hpp"
#include "runner/limits.hpp"

#include <array>
#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace check {

using namespace std::chrono_literals;

// How the sources are compiled and the programs run.
struct build_settings {
    std::filesystem::path folder;  // the folder under check
    std::filesystem::path sources; // a copy of its sources and headers, which the compiler sees
    std::vector<runner::left_out> left_out = {}; // the sources and headers that the copy left out
    std::filesystem::path compiled;              // where the compiled sources go
    bool sanitize = false;
    // A program built from source that passes runs its required rows again, built with the
    // sanitizers.
    bool sanitizer_pass = false;
    bool confined = true; // compiles and runs in bubblewrap
    // How the reports name the folder, where not by its path: a student's files unpacked from an
    // archive are read from a folder of the check's own, but named by where they are in it.
    std::filesystem::path shown = {};

    const std::filesystem::path& shown_folder() const { return shown.empty() ? folder : shown; }
};

// The limits of a compile: the compiler driver starts cc1 or cc1plus, as and ld.
inline constexpr runner::limits compile_limits{.wall_time = 30s,
                                               .cpu_time = 30s,
                                               .address_space = 2 * runner::gibibyte,
                                               .memory = 2 * runner::gibibyte,
                                               .file_size = 64 * runner::mebibyte,
                                               .folder = 256 * runner::mebibyte,
                                               .folder_entries = 10'000,
                                               .output = runner::mebibyte,
                                               .processes = 64};

// The largest executable that a folder may hold for a program.
inline constexpr std::uintmax_t executable_limit = 64 * runner::mebibyte;

// The folder of the copy of the sources as the compiler sees it, and names the student's files
// by: settings.sources itself, or where the sandbox shows it.
std::filesystem::path sources_as_compiled(const build_settings& settings);

// Copies the sources and headers of settings.folder into settings.sources, as
// runner::copy_sources does, for the compiler to see, and keeps in settings.left_out what it
// left out. Returns a line for each of those that says why, but for the sources of the programs
// named, whose verdicts say it; or one line when the folder cannot be read.
std::vector<std::string> copy_sources(build_settings& settings,
                                      std::span<const std::string> programs);

// What a folder holds for one program, ready to run or not.
struct build_result {
    enum class state { ready, missing, does_not_compile };
    state what = state::missing;
    std::filesystem::path executable; // when ready
    std::string compile_command;      // when built from a source
    std::string compiler_errors;      // the compiler's first error lines, when it failed
    std::string note;                 // why a file of the program's name is not taken
};

// Finds the program in the folder: its source NAME.c or NAME.cpp, compiled now as the given
// slot of the runs going on at once, or else the executable NAME.
build_result find_and_build(const std::string& program, const build_settings& settings, int slot);

// The same program compiled again with the sanitizers (sanitizer_flags), to find where it
// crashes; ready or not.
build_result build_with_sanitizers(const std::string& program, const build_settings& settings,
                                   int slot);

// What sources are compiled with, besides -I DIR, and -lm for C.
inline constexpr std::array<std::string_view, 3> c_flags = {"-std=c17", "-O2", "-fwrapv"};
inline constexpr std::array<std::string_view, 3> cpp_flags = {"-std=c++20", "-O2", "-fwrapv"};
inline constexpr std::array<std::string_view, 3> sanitizer_flags = {
    "-fsanitize=address,undefined", "-fno-sanitize-recover=all", "-g"};

} // namespace check
