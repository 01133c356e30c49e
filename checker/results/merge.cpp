#include "results/merge.hpp"

#include "command_line/names.hpp"
#include "command_line/refusal.hpp"
#include "results/json.hpp"

#include "runner/copies.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unistd.h>

namespace check {

namespace {

namespace fs = std::filesystem;

// The end of a merge that cannot go on, with one line.
[[noreturn]] void merge_refused(const std::string& why)
{
    throw refusal(why);
}

[[noreturn]] void file_refused(const std::string& file, const std::string& why)
{
    merge_refused(shown_name(file) + ": " + why);
}

// A name in a line that refuses a file, which a file may make as long as it likes.
std::string named(std::string_view name)
{
    return text::cut_to(shown_name(name), 60);
}

// The bytes of a shard's file, read as the check reads a student's file: opened once, without
// following a link or waiting for a FIFO's writer, a regular file only, and no more than a
// file of results may hold; or the end of the check with one line that says why not.
std::string shard_content(const std::string& file)
{
    const runner::opened_file opened = runner::open_in(AT_FDCWD, file);
    if (!opened.is_regular()) {
        file_refused(file, runner::not_a_file(opened.status.st_mode & S_IFMT, opened.error));
    }
    const std::string too_large = "is over " +
                                  std::to_string(most_results_bytes / runner::mebibyte) +
                                  " MiB, more than the results of a check hold";
    const auto size = static_cast<std::uintmax_t>(opened.status.st_size);
    if (size > most_results_bytes) {
        file_refused(file, too_large);
    }
    std::string content;
    content.reserve(size);
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t got = ::read(opened.file.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file_refused(file, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0) {
            return content;
        }
        if (content.size() + static_cast<std::size_t>(got) > most_results_bytes) {
            file_refused(file, too_large); // it grew as it was read
        }
        content.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// Each verdict of the shard as a check makes it: of a program of ours, once for each student,
// and as its rows, its build and its program's table make it.
void check_the_verdicts(const std::string& file, const check_results& shard,
                        const rows_by_program& rows)
{
    const rows_by_program drawn = with_drawn_rows(rows, shard.drawn);
    for (const student_verdicts& each : shard.students) {
        std::set<std::string_view> programs;
        for (const program_verdict& verdict : each.verdicts) {
            const std::string whose =
                "the student " + named(each.who.name) + "'s " + named(verdict.program);
            const auto table = rows.find(verdict.program);
            if (table == rows.end()) {
                file_refused(file,
                             "\"program\": " + named(verdict.program) + ", of the student " +
                                 named(each.who.name) + ", is not one of the programs");
            }
            if (!programs.insert(verdict.program).second) {
                file_refused(file, whose + " is given twice");
            }
            if (const std::string why =
                    disagreement(verdict, drawn.at(verdict.program), shard.strict);
                !why.empty()) {
                file_refused(file, whose + ": " + why);
            }
        }
    }
}

// The results that a shard's --json wrote, or the end of the check with one line that names the
// file and what is wrong with it.
check_results read_shard(const std::string& file, const rows_by_program& rows)
{
    const std::string content = shard_content(file);
    const auto find = [&rows](std::string_view program, std::string_view name) {
        return row_named(rows, program, name);
    };
    check_results shard;
    try {
        shard = read_results(content, find);
    } catch (const results_error& fault) {
        file_refused(file, shown_name(fault.what()));
    }
    check_the_verdicts(file, shard, rows);
    return shard;
}

// A shard drew its rows as the first did: as many for each program, from the same seed, and our
// build gave the same outputs for a program that both drew for.
void check_the_drawing(const std::string& file, const drawn_rows& drawn, const drawn_rows& first)
{
    if (drawn.per_program != first.per_program) {
        file_refused(file,
                     std::to_string(drawn.per_program) +
                         " rows drawn for each program, where the first file has " +
                         std::to_string(first.per_program));
    }
    if (drawn.per_program > 0 && drawn.seed != first.seed) {
        file_refused(file,
                     "its rows are drawn from the seed " + std::to_string(drawn.seed) +
                         ", the first file's from " + std::to_string(first.seed) +
                         ": check every shard with the same --seed");
    }
    const drawn_row_index_by_name firsts = by_name(*first.rows);
    for (const tables::row& row : *drawn.rows) {
        const auto same = firsts.find({row.program, row.name});
        if (same != firsts.end() &&
            (same->second->output() != row.output() || same->second->files != row.files)) {
            file_refused(file,
                         "its drawn row " + row.name + " of " + row.program +
                             " expects what the first file's does not: our own builds differ");
        }
    }
}

// The drawn rows of all the shards, each program's once, in the order that a check keeps them;
// every verdict's drawn rows pointed at them, since the shards' own go with the shards.
drawn_rows merged_drawing(std::vector<check_results>& shards)
{
    std::map<std::string, std::vector<tables::row>> by_program;
    for (const check_results& shard : shards) {
        std::map<std::string, std::vector<tables::row>> own;
        for (const tables::row& row : *shard.drawn.rows) {
            own[row.program].push_back(row);
        }
        by_program.merge(own);
    }
    auto rows = std::make_shared<std::vector<tables::row>>();
    for (auto& [program, program_rows] : by_program) {
        std::move(program_rows.begin(), program_rows.end(), std::back_inserter(*rows));
    }
    const drawn_row_index_by_name merged = by_name(*rows);
    for (check_results& shard : shards) {
        for (student_verdicts& each : shard.students) {
            for (program_verdict& verdict : each.verdicts) {
                for (row_run& run : verdict.rows) {
                    if (drawn_row_index(run.row->name)) {
                        run.row = merged.at({run.row->program, run.row->name});
                    }
                }
            }
        }
    }
    return {.per_program = shards.front().drawn.per_program,
            .seed = shards.front().drawn.seed,
            .rows = std::move(rows)};
}

// Each shard once, all of one split of the class, and every shard of the split there unless
// partial: the shards that are not among them are named in one line, the refusal's, or with
// partial a warning's. Whether every shard is there.
bool check_the_shards(const std::vector<std::string>& files,
                      const std::vector<check_results>& shards, bool partial)
{
    const unsigned n = shards.front().part.n; // at most most_shards, as read_results reads it
    std::vector<bool> seen(std::size_t{n} + 1);
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const shard& part = shards[i].part;
        const std::string shown = std::to_string(part.k) + "/" + std::to_string(part.n);
        if (part.n != n) {
            file_refused(files[i],
                         "shard " + shown + " is not one of " + std::to_string(n) +
                             " as the first file's is");
        }
        if (seen[part.k]) {
            file_refused(files[i], "shard " + shown + " is given twice");
        }
        if (shards[i].strict != shards.front().strict) {
            file_refused(files[i],
                         std::string("checked ") + (shards[i].strict ? "with" : "without") +
                             " --strict, the first file without");
        }
        check_the_drawing(files[i], shards[i].drawn, shards.front().drawn);
        seen[part.k] = true;
    }
    std::vector<std::string> missing;
    for (std::size_t k = 1; k < seen.size(); ++k) {
        if (!seen[k]) {
            missing.push_back(std::to_string(k) + "/" + std::to_string(n));
        }
    }
    if (missing.empty()) {
        return true;
    }
    const std::string line = (missing.size() == 1 ? "shard " : "shards ") +
                             text::joined(missing, ", ") + (missing.size() == 1 ? " is" : " are") +
                             " not among the files merged";
    if (!partial) {
        merge_refused(line + ": the class is not whole; --partial merges the shards given");
    }
    std::cerr << "check: " << line << " (--partial: the class is not whole)\n";
    return false;
}

// Where a student stands in the class that a check splits: the folder given that holds theirs
// (or is theirs, or is the archive that holds them), then where they are within it.
struct place_in_class {
    std::size_t folder = 0;
    fs::path within = {};
    std::size_t shard = 0; // which of the files
    const student* who = nullptr;

    bool operator<(const place_in_class& other) const
    {
        return std::tie(folder, within) < std::tie(other.folder, other.within);
    }
};

// The folders that a shard's check was given, each with its place among them: the first, where
// one is given twice. A check gives each its name as it canonically is, and so takes two names
// for the same folder as two.
std::map<std::string, std::size_t> folders_given(const check_results& shard)
{
    std::map<std::string, std::size_t> places;
    for (std::size_t i = 0; i < shard.folders.size(); ++i) {
        places.emplace(shard.folders[i].string(), i);
    }
    return places;
}

// The nearest folder given above the student's place, or their place itself.
std::optional<place_in_class> place_of(const student& who,
                                       const std::map<std::string, std::size_t>& folders)
{
    for (fs::path above = who.folder; !above.empty(); above = above.parent_path()) {
        if (const auto given = folders.find(above.string()); given != folders.end()) {
            return place_in_class{.folder = given->second,
                                  .within = who.folder.lexically_relative(above)};
        }
        if (above == above.parent_path()) {
            break;
        }
    }
    return std::nullopt;
}

// Each student in one shard alone, the one that the split gives them (every N-th student of the
// class from the K-th) where every shard is there to tell which that is.
void check_the_students(const std::vector<std::string>& files,
                        const std::vector<check_results>& shards, bool every_shard)
{
    std::map<std::pair<std::string, std::string>, std::size_t> seen;
    std::vector<place_in_class> class_order;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const std::map<std::string, std::size_t> folders = folders_given(shards[i]);
        for (const student_verdicts& each : shards[i].students) {
            const student& who = each.who;
            const auto [first, fresh] = seen.emplace(std::pair(who.folder.string(), who.name), i);
            if (!fresh) {
                file_refused(files[i],
                             "the student " + named(who.name) + " is in " +
                                 (first->second == i ? "the file twice"
                                                     : shown_name(files[first->second]) + " too"));
            }
            std::optional<place_in_class> place = place_of(who, folders);
            if (!place) {
                file_refused(files[i],
                             "the student " + named(who.name) +
                                 " is in none of the folders that the shard's check was given");
            }
            place->shard = i;
            place->who = &who;
            class_order.push_back(std::move(*place));
        }
    }
    if (!every_shard) {
        return;
    }
    std::stable_sort(class_order.begin(), class_order.end());
    const unsigned n = shards.front().part.n;
    for (std::size_t p = 0; p < class_order.size(); ++p) {
        const check_results& shard = shards[class_order[p].shard];
        const std::size_t k = p % n + 1;
        if (shard.part.k != k) {
            file_refused(files[class_order[p].shard],
                         "the student " + named(class_order[p].who->name) + " is in shard " +
                             std::to_string(shard.part.k) + "/" + std::to_string(n) +
                             ", but the split gives them to shard " + std::to_string(k) + "/" +
                             std::to_string(n));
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
    if (given.folders.empty()) {
        usage_error("--merge needs the --json FILE of each shard");
    }
    std::vector<check_results> shards;
    for (const std::string& file : given.folders) {
        shards.push_back(read_shard(file, rows));
    }
    if (chosen.strict && !shards.front().strict) {
        merge_refused("--strict: the shards were checked without it, and the verdicts count the "
                      "open rows only when the check does");
    }
    check_the_students(
        given.folders, shards, check_the_shards(given.folders, shards, chosen.partial));
    check_results whole;
    whole.strict = shards.front().strict;
    whole.drawn = merged_drawing(shards);
    whole.list_choices = chosen.list_choices;
    std::set<std::string> folders;
    std::set<std::string> not_checked;
    std::set<std::string> notes;
    for (check_results& shard : shards) {
        whole.list_choices = whole.list_choices || shard.list_choices;
        // The shards ran at once: the class took as long as the longest.
        whole.took = std::max(whole.took, shard.took);
        for (const fs::path& folder : shard.folders) {
            if (folders.insert(folder.string()).second) {
                whole.folders.push_back(folder);
            }
        }
        for (const folder_not_checked& each : shard.not_checked) {
            if (not_checked.insert(each.folder.string()).second) {
                whole.not_checked.push_back(each);
            }
        }
        for (const std::string& note : shard.notes) {
            if (notes.insert(note).second) {
                whole.notes.push_back(note);
            }
        }
        // A shard keeps no more of its texts than a check would have.
        for (student_verdicts& each : shard.students) {
            for (program_verdict& verdict : each.verdicts) {
                keep_the_texts(verdict, each.verdicts.size());
            }
        }
        std::move(shard.students.begin(), shard.students.end(), std::back_inserter(whole.students));
    }
    sort_by_folder(whole.students);
    return whole;
}

} // namespace check
