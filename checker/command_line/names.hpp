// Names that are nearly right: a program's name mistyped on the command line, a student's file
// whose name is not quite the program's.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// A name (of a student, a file, a program asked for) as a line of the terminal or of a text
// report shows it: as text::safe shows it, and a newline as \x0a too, so that the name keeps to
// its line.
std::string shown_name(std::string_view name);

// The names closest to the one given, the closest first, as ./run suggests them: those that
// contain it or that it contains, then those within a few typing mistakes of it (one mistake
// per three letters), each group by its distance.
std::vector<std::string> closest_names(std::string_view wanted,
                                       std::span<const std::string_view> names);

// Whether a file's name is a C or C++ source's: NAME.c or NAME.cpp, NAME not empty.
bool is_c_or_cpp(std::string_view name);

// A file whose name is nearly a program's, and the line that says which program it may be and
// the name it needs; or a source that is no program's, and the line that names it.
struct near_named_file {
    std::string program; // empty for a source of no program
    std::string hint;
};

// Each file in the folder whose name is nearly a program's source or executable but not quite
// (Sum_Of_Three.c, sign_of_number.C, sum_of_three.c.txt, Ann Smith_10003_sum_of_three.c); none
// for the programs that the folder holds under their names. Then each source (NAME.c or
// NAME.cpp) whose name is not nearly a program's (lab1.c).
std::vector<near_named_file> near_named_files(const std::filesystem::path& folder,
                                              std::span<const std::string_view> programs);

} // namespace check
