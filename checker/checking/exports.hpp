// The names that course sites give what they export of an assignment: a folder per student
// named "Full Name_123456_assignsubmission_file_", or the same before the name of each file of a
// flat export ("Full Name_123456_assignsubmission_file_sum_of_three.c", the online text as
// "..._assignsubmission_onlinetext_onlinetext.html"); or flat names such as
// "smithann_5001_90011_sum_of_three.c", "smithann_LATE_5001_90011_...", where a file handed in
// again comes as sum_of_three-1.c, -2, ...
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace check {

// A student as an export names them, and what the export's name adds.
struct export_name {
    std::string student; // "Full Name", "smithann"
    std::string id;      // the number the site gives them: "123456", "5001"
    // Their folder as the export names it, or would: "Full Name_123456_assignsubmission_file_",
    // "smithann_5001"; where the reports that go back to the site go.
    std::string folder;
    bool handed_in = true; // a file the student handed in, not one of the site's (an online text)
    std::string file;      // the file's own name, for a file of a flat export
};

// A folder of a folder-per-student export: "NAME_DIGITS_assignsubmission_KIND_", where the kind
// file holds what the student handed in, and any other kind (onlinetext) the site's own files.
std::optional<export_name> export_folder(std::string_view name);

// A file of a flat export: "NAME_DIGITS_assignsubmission_KIND_FILE", or
// "LOGIN_DIGITS_DIGITS_FILE" and "LOGIN_LATE_DIGITS_DIGITS_FILE", LOGIN in lower-case letters and
// digits, each number of at least 3 digits.
std::optional<export_name> export_file(std::string_view name);

// A file's name as handed in first, and which handing in it is: "sum_of_three-2.c" is
// "sum_of_three.c" handed in for the third time (round 2); a name without -N is round 0.
struct handed_in_again {
    std::string name;
    unsigned round = 0;
};
handed_in_again first_name_of(std::string_view name);

} // namespace check
