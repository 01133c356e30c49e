// What a folder holds, as the reading of a class sees it: its files, its folders and the
// folders it does not take for students, no link followed; and what the names of its files say
// (a source, an ending, a course site's prefix).
#pragma once

#include "checking/exports.hpp"
#include "checking/students.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace check {

// What a folder holds, in name order: its files (and links, not followed), its folders, and
// the folders in it that are no student's.
struct contents {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<folder_not_checked> not_checked;
};

contents contents_of(const std::filesystem::path& folder);

// Whether it holds a C or C++ source, whatever its name.
bool any_c_or_cpp(const contents& held);

// The files of a flat export that carry a student's prefix, by name.
std::vector<std::pair<std::string, export_name>> prefixed_files(const contents& held);

// What a file's ending is, for the count of the files that are not checked: ".pdf", or "with no
// ending".
std::string ending_of(std::string_view name);

// "2 folders (lab1, lab2), 3 files named like X_123_assignsubmission_file_NAME.c, 14 .txt
// files": what a folder that holds no program was seen to hold.
std::string seen_in(const contents& held);

// Whether a file that a folder holds is one that a student handed in, under an export's prefix.
bool holds_a_flat_export(const contents& held);

// The files of what a folder holds that carry an export's prefix.
contents with_prefixes(const contents& held);

} // namespace check
