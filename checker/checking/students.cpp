#include "checking/students.hpp"

#include "command_line/names.hpp"

#include <algorithm>
#include <map>

namespace check {

namespace {

namespace fs = std::filesystem;

// A file of the folder, or a link there, which is not followed: the verdict of its program says
// why a link is not taken.
bool is_file(const fs::path& path)
{
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(path, ignored);
    return fs::is_regular_file(status) || fs::is_symlink(status);
}

bool has_source(const fs::path& folder, std::string_view program)
{
    const std::string name(program);
    return is_file(folder / (name + ".c")) || is_file(folder / (name + ".cpp"));
}

// The folders in a class's folder, in name order, and those of them that are not students.
students_found subfolders(const fs::path& folder)
{
    students_found found;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed)) {
        std::error_code ignored;
        const fs::path& path = entry.path();
        if (entry.is_symlink(ignored)) {
            if (entry.is_directory(ignored)) {
                found.not_checked.push_back({path, "a link to a folder, not followed"});
            }
        } else if (entry.is_directory(ignored)) {
            if (path.filename().string().starts_with(".")) {
                found.not_checked.push_back({path, "its name starts with a dot"});
            } else {
                found.students.push_back({path.filename().string(), path});
            }
        }
    }
    std::sort(found.students.begin(),
              found.students.end(),
              [](const student& one, const student& other) { return one.folder < other.folder; });
    std::sort(found.not_checked.begin(),
              found.not_checked.end(),
              [](const folder_not_checked& one, const folder_not_checked& other) {
                  return one.folder < other.folder;
              });
    return found;
}

// Two students of one name, from two classes, are told apart by their classes' names.
void tell_apart(std::vector<student>& students)
{
    std::map<std::string, int> seen;
    for (const student& each : students) {
        ++seen[each.name];
    }
    for (student& each : students) {
        if (seen[each.name] > 1) {
            each.name = each.folder.parent_path().filename().string() + "/" + each.name;
        }
    }
}

} // namespace

bool holds_a_program(const fs::path& folder, std::span<const std::string_view> programs)
{
    return std::any_of(programs.begin(), programs.end(), [&](std::string_view program) {
        return has_source(folder, program) || is_file(folder / std::string(program));
    });
}

students_found students_of(const std::vector<fs::path>& folders,
                           std::span<const std::string_view> programs)
{
    students_found found;
    for (const fs::path& folder : folders) {
        students_found inside = subfolders(folder);
        const bool a_class =
            !holds_a_program(folder, programs) &&
            (!inside.students.empty() || std::any_of(inside.not_checked.begin(),
                                                     inside.not_checked.end(),
                                                     [](const folder_not_checked& each) {
                                                         return fs::is_symlink(each.folder);
                                                     }));
        if (!a_class) {
            found.students.push_back({folder.filename().string(), folder});
            continue;
        }
        found.students.insert(found.students.end(), inside.students.begin(), inside.students.end());
        found.not_checked.insert(
            found.not_checked.end(), inside.not_checked.begin(), inside.not_checked.end());
    }
    tell_apart(found.students);
    return found;
}

std::string not_checked_line(const folder_not_checked& folder)
{
    return shown_name(folder.folder.string()) + " is not checked: " + folder.why;
}

std::vector<student> in_shard(const std::vector<student>& students, const shard& part)
{
    std::vector<student> taken;
    for (std::size_t i = part.k - 1; i < students.size(); i += part.n) {
        taken.push_back(students[i]);
    }
    return taken;
}

std::vector<std::string> programs_for(const student& one,
                                      std::span<const std::string_view> programs,
                                      const std::vector<std::string>& roster)
{
    if (!roster.empty()) {
        return roster;
    }
    const bool sources =
        std::any_of(programs.begin(), programs.end(), [&](std::string_view program) {
            return has_source(one.folder, program);
        });
    std::vector<std::string> chosen;
    for (const std::string_view program : programs) {
        if (!sources || has_source(one.folder, program) ||
            is_file(one.folder / std::string(program))) {
            chosen.emplace_back(program);
        }
    }
    return chosen;
}

} // namespace check
