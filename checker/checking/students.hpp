// The students of a check, read from what each folder or archive given holds, whatever its
// layout: a student's own folder; a class, a folder per student, with or without one wrapper
// folder above them, each student's files in their folder, one folder down or in an archive of
// their own; or a course site's flat export, each file's name after its student's prefix.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct student {
    std::string name; // as the export names them, else their folder's (told apart where alike)
    // Where they are in what was given, which tells students apart and orders them: their
    // folder, or the place that an archive or a flat export gives them
    // (class.zip/Full Name_123456_assignsubmission_file_); its last part is their folder's name
    // as the export gives it.
    std::filesystem::path folder;
    std::string id = {}; // the number that the export gives them
    // Where their files are read from, where that is not their folder: a folder of the check's
    // own (an archive's, or a flat export's files under their own names), or the one folder
    // in theirs.
    std::filesystem::path files = {};
    // What the reading of their files says, a line each: where they were read from, a file not
    // taken, what was seen where no program is.
    std::vector<std::string> notes = {};

    const std::filesystem::path& read_from() const { return files.empty() ? folder : files; }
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
    // What the reading of the folders and archives given says of them, a line each: the entries
    // of an archive not unpacked, the files of an export that are no student's sources.
    std::vector<std::string> notes = {};
};

// The students that the folders and archives given stand for, in the order given, a class's in
// the order of their folders. Each archive, and each student's own archive, is unpacked into a
// folder of its own in scratch, and so are the files of a flat export, under their own names; a
// file handed in again (NAME-1.c) is taken for the one before it. Inside a class no link is
// followed: a link to a folder is not a student, nor is a folder whose name starts with a dot;
// each of them is among not_checked. Throws a refusal for a file given that is no archive that
// can be read.
students_found students_of(const std::vector<std::filesystem::path>& given,
                           std::span<const std::string_view> programs,
                           const std::filesystem::path& scratch);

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
// (those the folder lacks are missing); else, for a folder that holds sources (NAME.c or
// NAME.cpp, whatever NAME is), the programs it holds, and for a folder of executables (another
// build) every program.
std::vector<std::string> programs_for(const student& one,
                                      std::span<const std::string_view> programs,
                                      const std::vector<std::string>& roster);

} // namespace check
