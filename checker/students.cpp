/*
 * Finds the students in the folders given, takes one shard's share of them and chooses the
 * programs to check each for. A folder that holds a program is one student; otherwise its
 * subfolders are the students. in_shard goes by position alone, so the shards cover a class once
 * only if each starts from the same list in the same order.
 */
#include "students.hpp"

#include <algorithm>
#include <map>

namespace check {

namespace {

namespace fs = std::filesystem;

bool is_file(const fs::path& path)
{
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool has_source(const fs::path& folder, std::string_view program)
{
    const std::string name(program);
    return is_file(folder / (name + ".c")) || is_file(folder / (name + ".cpp"));
}

std::vector<fs::path> subfolders(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed)) {
        if (entry.is_directory(failed) && !entry.path().filename().string().starts_with(".")) {
            found.push_back(entry.path());
        }
    }
    // A directory is iterated in no specified order; sorting gives machines with the same folders
    // the same list, which in_shard needs.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

bool holds_a_program(const fs::path& folder, std::span<const std::string_view> programs)
{
    return std::any_of(programs.begin(), programs.end(), [&](std::string_view program) {
        return has_source(folder, program) || is_file(folder / std::string(program));
    });
}

std::vector<student> students_of(const std::vector<fs::path>& folders,
                                 std::span<const std::string_view> programs)
{
    std::vector<student> found;
    for (const fs::path& folder : folders) {
        const std::vector<fs::path> inside = subfolders(folder);
        // A folder with neither programs nor subfolders, or one that cannot be opened, stays in
        // the list as a student instead of vanishing.
        if (holds_a_program(folder, programs) || inside.empty()) {
            found.push_back({folder.filename().string(), folder});
            continue;
        }
        for (const fs::path& each : inside) {
            found.push_back({each.filename().string(), each});
        }
    }
    // Two students of one name, from two classes, are told apart by their classes' names.
    std::map<std::string, int> seen;
    // Names are counted before one is changed, so both of two anns are renamed: monday/ann and
    // tuesday/ann.
    for (const student& each : found) {
        ++seen[each.name];
    }
    for (student& each : found) {
        if (seen[each.name] > 1) {
            each.name = each.folder.parent_path().filename().string() + "/" + each.name;
        }
    }
    return found;
}

std::vector<student> in_shard(const std::vector<student>& students, const shard& part)
{
    std::vector<student> taken;
    // k counts from 1, and n must be at least 1 for the loop to advance. With k = 2 and n = 3,
    // seven students give indices 1 and 4.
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
        // One source file narrows the choice to programs present as a source or a bare file; a
        // folder without sources gets the whole list, even if it holds a bare file.
        if (!sources || has_source(one.folder, program) ||
            is_file(one.folder / std::string(program))) {
            chosen.emplace_back(program);
        }
    }
    return chosen;
}

} // namespace check
