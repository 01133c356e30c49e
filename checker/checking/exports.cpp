/*
 * Splits an exported name at its underscores into student, number and file, and accepts it if the
 * number parts hold nothing but digits. export_folder and export_file both start with moodle_name
 * and are told apart by whether anything follows the underscore after the kind; export_file then
 * falls back on login_name. A name that fits no pattern gives nullopt, not an error. first_name_of
 * stands apart from these: it reads the -N before a file's ending.
 */
#include "checking/exports.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace check {

namespace {

constexpr std::string_view assignment_marker = "_assignsubmission_";
constexpr std::string_view late_marker = "LATE_";
// The kind of an export's folder or file that holds what the student handed in.
constexpr std::string_view handed_in_kind = "file";

bool is_digit(char c)
{
    // The cast is needed because std::isdigit is undefined for a negative value, which a char of a
    // non-ASCII name can be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool all_digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// "NAME_DIGITS_assignsubmission_KIND_" and what follows it.
std::optional<export_name> moodle_name(std::string_view name)
{
    // A student's name could itself contain the marker, so a place where the parts around it do
    // not fit is passed over and the next one is tried.
    for (std::size_t marker = name.find(assignment_marker); marker != std::string_view::npos;
         marker = name.find(assignment_marker, marker + 1)) {
        const std::string_view before = name.substr(0, marker);
        const std::size_t underscore = before.rfind('_');
        // The number is what follows the last underscore before the marker, so earlier underscores
        // stay in the name: "a_b_123" gives "a_b" and "123".
        if (underscore == std::string_view::npos || underscore == 0 ||
            !all_digits(before.substr(underscore + 1))) {
            continue;
        }
        const std::size_t kind_start = marker + assignment_marker.size();
        const std::size_t kind_end = name.find('_', kind_start);
        if (kind_end == std::string_view::npos || kind_end == kind_start) {
            continue;
        }
        const std::string student(before.substr(0, underscore));
        const std::string id(before.substr(underscore + 1));
        // The folder gets the kind "file" whatever kind the name has, so a student's online text
        // and handed-in files lead to the same folder.
        return export_name{.student = student,
                           .id = id,
                           .folder = student + "_" + id + std::string(assignment_marker) +
                                     std::string(handed_in_kind) + "_",
                           .handed_in =
                               name.substr(kind_start, kind_end - kind_start) == handed_in_kind,
                           .file = std::string(name.substr(kind_end + 1))};
    }
    return std::nullopt;
}

bool is_login(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || is_digit(c);
    });
}

// "LOGIN_DIGITS_DIGITS_FILE", with LATE_ after LOGIN for a late one.
std::optional<export_name> login_name(std::string_view name)
{
    const std::size_t first = name.find('_');
    if (first == std::string_view::npos || !is_login(name.substr(0, first))) {
        return std::nullopt;
    }
    std::size_t at = first + 1;
    // For "smithann_LATE_5001_90011_x.c" this moves at from 9 to 14, so that the first number is
    // read as 5001.
    if (name.substr(at).starts_with(late_marker)) {
        at += late_marker.size();
    }
    const std::size_t second = name.find('_', at);
    const std::size_t third =
        second == std::string_view::npos ? second : name.find('_', second + 1);
    constexpr std::size_t fewest_digits = 3;
    // third is npos when either underscore is missing, so it is tested before the lengths that
    // need both. A name such as "lab_1_2_x.c" fails on its one-digit numbers, and one with nothing
    // after the third underscore names no file.
    if (third == std::string_view::npos || third + 1 == name.size() ||
        !all_digits(name.substr(at, second - at)) || second - at < fewest_digits ||
        !all_digits(name.substr(second + 1, third - second - 1)) ||
        third - second - 1 < fewest_digits) {
        return std::nullopt;
    }
    const std::string login(name.substr(0, first));
    const std::string id(name.substr(at, second - at));
    // LATE_ is left out of the folder, so late and punctual files of one student share it.
    return export_name{.student = login,
                       .id = id,
                       .folder = login + "_" + id,
                       .file = std::string(name.substr(third + 1))};
}

} // namespace

std::optional<export_name> export_folder(std::string_view name)
{
    std::optional<export_name> found = moodle_name(name);
    if (!found || !found->file.empty()) {
        return std::nullopt;
    }
    return found;
}

std::optional<export_name> export_file(std::string_view name)
{
    if (std::optional<export_name> found = moodle_name(name); found && !found->file.empty()) {
        return found;
    }
    return login_name(name);
}

handed_in_again first_name_of(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // A dot in first place starts a hidden file's name, not an ending, so the whole name is then
    // the stem.
    const std::size_t stem_end = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    const std::string_view stem = name.substr(0, stem_end);
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string_view::npos || dash == 0 || !all_digits(stem.substr(dash + 1))) {
        return {std::string(name)};
    }
    unsigned round = 0;
    const std::string_view digits = stem.substr(dash + 1);
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), round);
    // Digits too large for unsigned make from_chars fail; the name is then kept whole, as round 0.
    if (failed != std::errc() || end != digits.data() + digits.size()) {
        return {std::string(name)};
    }
    return {std::string(stem.substr(0, dash)) + std::string(name.substr(stem_end)), round};
}

} // namespace check
