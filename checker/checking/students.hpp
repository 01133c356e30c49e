// The students of a check: each folder given is one student, named by the folder, unless it
// holds no program of its own but subfolders, when it is a class and each subfolder a student.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct student {
    std::string name; // the folder's name (with its class's, where two would read the same)
    std::filesystem::path folder;
};

// Whether the folder holds a program of its own: its source NAME.c or NAME.cpp, or an
// executable NAME, for a NAME in programs; a link of such a name counts too, not followed, so
// that its program's verdict says why it is not taken.
bool holds_a_program(const std::filesystem::path& folder,
                     std::span<const std::string_view> programs);

// A folder of a class that is not taken for a student, and why ("a link, not followed").
struct folder_not_checked {
    std::filesystem::path folder;
    std::string why;
};

struct students_found {
    std::vector<student> students;
    std::vector<folder_not_checked> not_checked;
};

// The students that the folders stand for, in the order given, a class's in name order. Inside a
// class no link is followed: a link to a folder is not a student, nor is a folder whose name
// starts with a dot; each of them is among not_checked.
students_found students_of(const std::vector<std::filesystem::path>& folders,
                           std::span<const std::string_view> programs);

// The line of a report that says a folder is not checked and why.
std::string not_checked_line(const folder_not_checked& folder);

// A part of a class, so that the machines of a course's CI matrix share it: every N-th
// student from the K-th, counted from 1.
struct shard {
    unsigned k = 1;
    unsigned n = 1;
};
// More shards than a CI matrix has machines, by far.
inline constexpr unsigned most_shards = 1000;
std::vector<student> in_shard(const std::vector<student>& students, const shard& part);

// The programs to check in a student's folder: every program of the roster when one is given
// (those the folder lacks are missing); else, for a folder of sources, the programs it holds,
// and for a folder of executables (another build) every program.
std::vector<std::string> programs_for(const student& one,
                                      std::span<const std::string_view> programs,
                                      const std::vector<std::string>& roster);

} // namespace check
