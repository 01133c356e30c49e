/*
 * Measures how far a typed or found name is from the programs' names, and words the hints about a
 * folder's files. The edit distance serves two searches: closest_names ranks the names near a
 * mistyped one, while program_like settles on one program for a file. near_named_files uses the
 * latter to part a folder's files into likely misnamed ones and sources of no program. No state is
 * kept between calls.
 */
#include "command_line/names.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cctype>
#include <set>

namespace check {

namespace {

// The number of letters to add, remove or change to make one text the other.
std::size_t distance(std::string_view a, std::string_view b)
{
    // Two rows of the table are enough: previous[j] is the distance from the first i - 1 letters
    // of a to the first j of b, so it starts as 0, 1, 2 and so on.
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The last letter is kept or changed, dropped from a, or added from b, whichever is
            // cheapest. For "sun" and "sum" the last cell is min(0 + 1, 1 + 1, 1 + 1) = 1.
            const std::size_t change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({change, previous[j] + 1, row[j - 1] + 1});
        }
        std::swap(previous, row);
    }
    return previous[b.size()];
}

// The program a file's name stands for, taken loosely: letters in any case, - or a space for
// _, any extension (or a second one, as .c.txt), a few typing mistakes; or else the longest
// program's name that it holds whole, as a name with a prefix of an export's does.
std::string_view program_like(std::string_view file, std::span<const std::string_view> programs)
{
    std::string stem = text::lowered(file.substr(0, file.find('.')));
    std::replace(stem.begin(), stem.end(), '-', '_');
    std::replace(stem.begin(), stem.end(), ' ', '_');
    std::string_view best;
    // One mistake per four letters is allowed, and the bound to beat is one more: a stem of 12
    // letters starts at 4, so distances up to 3 pass. A tie keeps the earlier program.
    std::size_t best_distance = stem.size() / 4 + 1;
    for (const std::string_view program : programs) {
        const std::size_t d = distance(stem, program);
        if (d < best_distance) {
            best = program;
            best_distance = d;
        }
    }
    for (const std::string_view program : programs) {
        // The bound is unbeaten only when the first pass found nothing.
        // "ann_smith_10003_sum_of_three" has 28 letters and is 16 from sum_of_three, beyond its
        // limit of 7, so the name held inside it decides.
        if (best_distance > stem.size() / 4 && program.size() > best.size() &&
            stem.find(program) != std::string::npos) {
            best = program;
        }
    }
    return best;
}

// The first few of the hints, and a line that counts the others: a folder of ten thousand
// sources gets a few lines, not ten thousand.
void kept_within(std::vector<near_named_file>& hints, std::string_view what)
{
    constexpr std::size_t most = 10;
    if (hints.size() <= most) {
        return;
    }
    const std::size_t more = hints.size() - most;
    hints.resize(most);
    hints.push_back(
        {.program = "", .hint = "and " + std::to_string(more) + " more " + std::string(what)});
}

} // namespace

bool is_c_or_cpp(std::string_view name)
{
    return (name.ends_with(".c") && name.size() > 2) || (name.ends_with(".cpp") && name.size() > 4);
}

std::string shown_name(std::string_view name)
{
    std::string shown;
    for (std::size_t begin = 0; begin <= name.size();) {
        const std::size_t end = std::min(name.find('\n', begin), name.size());
        shown += text::safe(name.substr(begin, end - begin));
        if (end < name.size()) {
            shown += "\\x0a";
        }
        begin = end + 1;
    }
    return shown;
}

std::vector<std::string> closest_names(std::string_view wanted,
                                       std::span<const std::string_view> names)
{
    const std::string looked_for = text::lowered(wanted);
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const std::string_view name : names) {
        const std::size_t d = distance(looked_for, name);
        const bool contains = name.find(looked_for) != std::string_view::npos ||
                              looked_for.find(name) != std::string::npos;
        // An empty text is contained in every name, hence the first test. The 1000 keeps the two
        // groups apart in the sort: a containing name at distance 9 counts as 9, a mistyped one at
        // 2 as 1002.
        if (!looked_for.empty() && (contains || d <= looked_for.size() / 3)) {
            // Those that contain it come first.
            found.emplace_back(contains ? d : d + 1000, std::string(name));
        }
    }
    std::stable_sort(
        found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> closest;
    for (const auto& [d, name] : found) {
        closest.push_back(name);
    }
    return closest;
}

std::vector<near_named_file> near_named_files(const std::filesystem::path& folder,
                                              std::span<const std::string_view> programs)
{
    std::vector<near_named_file> hints;
    // The set puts the hints in name order, whatever order the directory lists, and answers the
    // lookups below. A folder that cannot be opened gives no hints.
    std::set<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        names.insert(entry.path().filename().string());
    }
    std::vector<near_named_file> of_no_program;
    for (const std::string& name : names) {
        const std::string_view program = program_like(name, programs);
        const std::string as_c = std::string(program) + ".c";
        const std::string as_cpp = std::string(program) + ".cpp";
        // With sum_of_three.c present, Sum_Of_Three.c is not told to take that name; it is listed
        // among the sources of no program instead.
        const bool taken =
            names.contains(as_c) || names.contains(as_cpp) || names.contains(std::string(program));
        if (!program.empty() && (name == as_c || name == as_cpp || name == program)) {
            continue;
        }
        if (program.empty() || taken) {
            if (is_c_or_cpp(name)) {
                of_no_program.push_back({.program = "",
                                         .hint = shown_name(name) +
                                                 " is no program's source: name it after its "
                                                 "program to have it checked"});
            }
            continue;
        }
        const bool cpp = text::lowered(name).find(".cpp") != std::string::npos ||
                         text::lowered(name).find(".cc") != std::string::npos ||
                         name.find(".C") != std::string::npos;
        hints.push_back({.program = std::string(program),
                         .hint = shown_name(name) + " may be " + std::string(program) +
                                 ": name it " + (cpp ? as_cpp : as_c) + " to have it checked"});
    }
    // Each group is cut by itself before they are joined, so that many misnamed files cannot crowd
    // out the stray sources.
    kept_within(hints, "files whose names are nearly programs'");
    kept_within(of_no_program, "sources of no program");
    hints.insert(hints.end(), of_no_program.begin(), of_no_program.end());
    return hints;
}

} // namespace check
