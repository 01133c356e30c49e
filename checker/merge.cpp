/*
 * Joins the result files that the shards of a class wrote into one set of results. The arguments
 * are checked first, then every file is read, and the shards are compared with the first one
 * before their contents are put together. What is wrong with a file or an option is told on
 * standard error and ends the process with status 2, so a caller that gets a result back has
 * shards that fit together. A missing shard is the exception: it is named and the merge goes on.
 */
#include "merge.hpp"

#include "names.hpp"
#include "results_json.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace check {

namespace {

// The results that a shard's --json wrote, or the end of the check with one line that names the
// file and what is wrong with it.
check_results read_shard(const std::string& file, const rows_by_program& rows)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    // Inserting a buffer that yields no characters sets the failbit of content, so an empty file
    // is reported as one that cannot be read, as is one that does not open.
    content << in.rdbuf();
    if (!in || !content) {
        std::cerr << "check: " << shown_name(file) << ": cannot be read\n";
        std::exit(2);
    }
    // The parser gets its rows through this lookup, so the results are tied to the rows of this
    // run. It holds rows by reference and must not outlive the call.
    const auto find = [&rows](std::string_view program, std::string_view name) {
        return row_named(rows, program, name);
    };
    try {
        return read_results(content.view(), find);
    } catch (const results_error& fault) {
        std::cerr << "check: " << shown_name(file) << ": " << shown_name(fault.what()) << "\n";
        std::exit(2);
    }
}

// The end of a merge that cannot go on, with one line.
[[noreturn]] void merge_refused(const std::string& why)
{
    std::cerr << "check: " << why << "\n";
    std::exit(2);
}

// Each shard once, all of one split of the class; one that is not among them is named.
void check_the_shards(const std::vector<std::string>& files,
                      const std::vector<check_results>& shards)
{
    // The k of each shard accepted so far; it finds repeats here and gaps at the end.
    std::vector<unsigned> seen;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const shard& part = shards[i].part;
        const std::string name = shown_name(files[i]);
        const std::string shown = std::to_string(part.k) + "/" + std::to_string(part.n);
        // The first file sets the split: after a 1/4, a 2/3 is refused. Reading front() relies on
        // merge_shards having turned down an empty list of files.
        if (part.n != shards.front().part.n) {
            merge_refused(name + ": shard " + shown + " is not one of " +
                          std::to_string(shards.front().part.n) + " as the first file's is");
        }
        if (std::find(seen.begin(), seen.end(), part.k) != seen.end()) {
            merge_refused(name + ": shard " + shown + " is given twice");
        }
        if (shards[i].strict != shards.front().strict) {
            merge_refused(name + ": checked " + (shards[i].strict ? "with" : "without") +
                          " --strict, the first file without");
        }
        seen.push_back(part.k);
    }
    // With 1/3 and 3/3 given, this names 2/3 and returns, so the merge then covers the students of
    // those two shards.
    for (unsigned k = 1; k <= shards.front().part.n; ++k) {
        if (std::find(seen.begin(), seen.end(), k) == seen.end()) {
            std::cerr << "check: shard " << k << "/" << shards.front().part.n
                      << " is not among the files merged\n";
        }
    }
}

} // namespace

check_results merge_shards(const command_line& given, const rows_by_program& rows)
{
    const options& chosen = given.chosen;
    if (!chosen.check_only.empty()) {
        usage_error(chosen.check_only.front() + " is an option of a check, not of --merge");
    }
    // Past this point there is at least one file, which the calls of front() below and in
    // check_the_shards depend on.
    if (given.folders.empty()) {
        usage_error("--merge needs the --json FILE of each shard");
    }
    std::vector<check_results> shards;
    for (const std::string& file : given.folders) {
        shards.push_back(read_shard(file, rows));
    }
    // Looking at the first shard is enough here, since check_the_shards refuses a file whose
    // strictness differs from the first.
    if (chosen.strict && !shards.front().strict) {
        merge_refused("--strict: the shards were checked without it, and the verdicts count the "
                      "open rows only when the check does");
    }
    check_the_shards(given.folders, shards);
    check_results whole;
    whole.strict = shards.front().strict;
    whole.list_choices = chosen.list_choices;
    for (check_results& shard : shards) {
        // One shard that listed its choices, or --choices given to the merge itself, turns the
        // list on for the whole.
        whole.list_choices = whole.list_choices || shard.list_choices;
        // The shards ran at once: the class took as long as the longest.
        whole.took = std::max(whole.took, shard.took);
        for (const std::filesystem::path& folder : shard.folders) {
            // A folder that several shards were given is kept once, at the place where it first
            // came up.
            if (std::find(whole.folders.begin(), whole.folders.end(), folder) ==
                whole.folders.end()) {
                whole.folders.push_back(folder);
            }
        }
        for (const folder_not_checked& each : shard.not_checked) {
            // The folder alone decides whether an entry is a repeat; the entry of the earliest
            // file given is the one kept.
            const bool known = std::any_of(
                whole.not_checked.begin(),
                whole.not_checked.end(),
                [&](const folder_not_checked& other) { return other.folder == each.folder; });
            if (!known) {
                whole.not_checked.push_back(each);
            }
        }
        // The students are moved, not copied, so the shards' lists must not be read after this.
        // They stand in the order of the files until the sort below.
        std::move(shard.students.begin(), shard.students.end(), std::back_inserter(whole.students));
    }
    sort_by_folder(whole.students);
    return whole;
}

} // namespace check
