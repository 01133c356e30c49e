// The command line of ./check: its options, and the folders (or, with --merge, the files) that it
// names.
#pragma once

#include "checking/drawn.hpp"
#include "checking/students.hpp"
#include "command_line/file_kinds.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace check {

struct options {
    std::vector<std::filesystem::path> folders;
    std::vector<std::string> programs; // the roster; empty for what each folder holds
    bool strict = false;
    bool sanitize = false;
    bool sanitizer_pass = true;
    bool confined = true;
    bool list_choices = false;
    bool help = false;
    // The file of each of file_formats that the check writes, where one is asked for.
    std::array<std::optional<std::filesystem::path>, file_formats.size()> files;
    std::optional<std::filesystem::path> out; // the folder of the students' reports
    bool merge = false;   // the arguments that are not options are files of results
    bool partial = false; // --merge of the shards given, though some of the split are missing
    // The options given that shape a check and mean nothing to --merge.
    std::vector<std::string> check_only;
    shard part;
    unsigned jobs = 1;
    unsigned drawn = usual_drawn;      // --drawn N: the inputs drawn for each program
    std::optional<std::uint64_t> seed; // --seed N: the seed they are drawn from
};

// The options, and the folders as given: every argument that does not start with -, and every
// one after --.
struct command_line {
    options chosen;
    std::vector<std::string> folders;
};

// The command line read; or a refusal, whose line says what is wrong with it. An argument that
// starts with - but names a folder here is refused too: it is most likely a student's folder,
// reached by ./check *.
command_line parse(int argc, char** argv);

// Throws the refusal of a wrong command line: its line says why, and points to --help.
[[noreturn]] void usage_error(const std::string& message);

} // namespace check
