#include "checking/students.hpp"

#include "checking/archives.hpp"
#include "checking/exports.hpp"
#include "checking/folder_contents.hpp"
#include "command_line/names.hpp"
#include "command_line/refusal.hpp"

#include "runner/copies.hpp"
#include "text/text.hpp"
#include "text/units.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

// What the count of the files of an export that are not checked calls the site's own texts.
constexpr std::string_view online_text = "online text";

// How deep the reading looks for a class below wrapper folders, or for a student's files below
// their folder.
constexpr int deepest_wrapper = 4;
constexpr int deepest_files = 3;

// A place in what was given: where the check reads it, and how it is shown and known.
struct place {
    fs::path read;
    fs::path shown;

    place operator/(const std::string& part) const { return {read / part, shown / part}; }
};

// Why a file of a flat export is not taken, after its name, or nothing where it is taken.
std::string why_not_copied(const runner::opened_file& file, std::uintmax_t taken)
{
    const struct stat& status = file.status;
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (!file.is_regular()) {
        return runner::not_a_file(status.st_mode & S_IFMT, file.error);
    }
    if (status.st_nlink > 1) {
        return "is a hard link, one of " + std::to_string(status.st_nlink) + " names of a file";
    }
    if (size > runner::source_limits.each) {
        return "is " + text::bytes(size) + ", over the limit of " +
               text::bytes(runner::source_limits.each) + " for a source";
    }
    if (taken + size > runner::source_limits.total) {
        return "is " + text::bytes(size) + ", more than is left of the " +
               text::bytes(runner::source_limits.total) + " that the sources may take in all";
    }
    return "";
}

// A student's name from their folder, or from the archive that is theirs, without its ending.
std::string name_of_folder(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    if (!archive_named(name)) {
        return name;
    }
    const std::string lowered = text::lowered(name);
    for (const std::string_view ending : {".tar.gz", ".tar.bz2", ".tar.xz"}) {
        if (lowered.ends_with(ending)) {
            return name.substr(0, name.size() - ending.size());
        }
    }
    return name.substr(0, name.rfind('.'));
}

class reading {
public:
    reading(std::span<const std::string_view> programs, fs::path scratch)
        : programs(programs),
          scratch(std::move(scratch))
    {
    }

    void given(const fs::path& input)
    {
        others.clear();
        std::error_code failed;
        if (fs::is_directory(input, failed)) {
            read_top({input, input}, 0);
        } else {
            const fs::path into = fresh();
            unpack(input.string(), input.filename().string(), into, found.notes, true);
            read_top({into, input}, 0);
        }
        note_the_others(input);
    }

    students_found found;

private:
    fs::path fresh() { return scratch / std::to_string(++made); }

    // The archive named path, opened once as a regular file without following a link, unpacked
    // into the folder into; its notes, named by shown, go with the others. An archive given
    // that cannot be read ends the check; a student's own is a note among theirs, and false.
    bool unpack(const std::string& path, const std::string& shown, const fs::path& into,
                std::vector<std::string>& notes, bool given)
    {
        const runner::opened_file archive = runner::open_in(AT_FDCWD, path);
        std::string why;
        if (!archive.is_regular()) {
            why = shown_name(given ? path : shown) + " " +
                  runner::not_a_file(archive.status.st_mode & S_IFMT, archive.error);
        } else {
            try {
                const unpacked done = unpack_archive(archive.file.get(), shown, into);
                notes.insert(notes.end(), done.notes.begin(), done.notes.end());
                return true;
            } catch (const unreadable_archive& unread) {
                why = given
                          ? shown_name(path) + ": not a folder, nor an archive that can be read (" +
                                unread.what() + ")"
                          : shown_name(shown) + " is not an archive that can be read (" +
                                unread.what() + ")";
            } catch (const std::system_error& failed) {
                throw refusal("cannot unpack " + shown_name(path) + " into " +
                              shown_name(into.string()) + ": " + failed.code().message());
            }
        }
        if (given) {
            throw refusal(why);
        }
        notes.push_back(why + ": it is not opened");
        return false;
    }

    // What was given, or a wrapper folder of it: a flat export, a student's folder, one wrapper
    // folder above a class, a class, or else a student's folder that holds no program.
    void read_top(const place& at, int depth)
    {
        const contents held = contents_of(at.read);
        const bool export_folders =
            std::any_of(held.folders.begin(), held.folders.end(), [](const std::string& name) {
                return export_folder(name).has_value();
            });
        if (holds_a_flat_export(held) && !export_folders && !holds_a_program(at.read, programs)) {
            read_flat(at, held);
            return;
        }
        if (holds_a_program(at.read, programs)) {
            read_student(at, std::nullopt);
            return;
        }
        const bool linked =
            std::any_of(held.not_checked.begin(),
                        held.not_checked.end(),
                        [](const folder_not_checked& each) { return fs::is_symlink(each.folder); });
        if (depth < deepest_wrapper && held.folders.size() == 1 && !linked && !any_c_or_cpp(held) &&
            reads_as_a_class(at.read / held.folders.front())) {
            read_top(at / held.folders.front(), depth + 1);
            return;
        }
        const std::vector<std::string> archives = archives_in(held);
        if (held.folders.empty() && !linked && archives.size() < 2) {
            read_student(at, std::nullopt);
            return;
        }
        for (const folder_not_checked& each : held.not_checked) {
            found.not_checked.push_back({at.shown / each.folder.filename(), each.why});
        }
        // The students' folders and their archives (a student who zipped their folder), in the
        // order of their names.
        std::vector<std::string> students = held.folders;
        students.insert(students.end(), archives.begin(), archives.end());
        std::sort(students.begin(), students.end(), [](const auto& one, const auto& other) {
            return fs::path(one) < fs::path(other);
        });
        for (const std::string& each : students) {
            std::optional<export_name> named = export_folder(each);
            if (std::find(archives.begin(), archives.end(), each) != archives.end()) {
                read_archived_student(at, each);
            } else if (named && !named->handed_in) {
                ++others[std::string(online_text)];
            } else {
                read_student(at / each, std::move(named));
            }
        }
    }

    static std::vector<std::string> archives_in(const contents& held)
    {
        std::vector<std::string> archives;
        std::copy_if(held.files.begin(),
                     held.files.end(),
                     std::back_inserter(archives),
                     [](const std::string& file) { return archive_named(file); });
        return archives;
    }

    // A student of a class who handed in an archive of their own in place of a folder, named by
    // it without its ending.
    void read_archived_student(const place& at, const std::string& archive)
    {
        student one{.name = name_of_folder(at.shown / archive), .folder = at.shown / archive};
        const fs::path into = fresh();
        if (!unpack((at.read / archive).string(),
                    (at.shown.filename() / archive).string(),
                    into,
                    one.notes,
                    false)) {
            ::mkdir(into.c_str(), 0700); // nothing to read in it, but the note
        }
        read_files(one, {into, one.folder}, false, false);
    }

    // A folder that holds no program but folders, archives of students, or the files of a flat
    // export.
    bool reads_as_a_class(const fs::path& folder) const
    {
        const contents held = contents_of(folder);
        return !holds_a_program(folder, programs) &&
               (!held.folders.empty() || holds_a_flat_export(held) || archives_in(held).size() > 1);
    }

    // The files of a flat export: a student for each prefix, their files under their own names
    // in a folder of the check's own.
    void read_flat(const place& at, const contents& held)
    {
        std::map<std::string, std::pair<export_name, std::vector<std::string>>> by_student;
        for (const auto& [file, named] : prefixed_files(held)) {
            if (!named.handed_in) {
                ++others[std::string(online_text)];
                continue;
            }
            by_student.try_emplace(named.folder, named, std::vector<std::string>{})
                .first->second.second.push_back(file);
        }
        for (const std::string& file : held.files) {
            if (!export_file(file)) {
                ++others[ending_of(file)];
            }
        }
        for (auto& [folder, files] : by_student) {
            student one{
                .name = files.first.student, .folder = at.shown / folder, .id = files.first.id};
            const fs::path own = copy_handed_in(at, files.second, one);
            read_files(one, {own, one.folder}, true);
        }
    }

    // The files of a student that carry an export's prefix, copied under their own names into
    // a folder of the check's own, as the check reads a student's files: each opened once
    // without following a link, a regular file of one name, within the limits of sources. Of a
    // file handed in more than once, the last is taken. Only the names of the files whose
    // contents the check does not read are copied, as empty files.
    fs::path copy_handed_in(const place& at, const std::vector<std::string>& files, student& one)
    {
        std::map<std::string, std::pair<unsigned, std::string>> latest;
        for (const std::string& file : files) {
            const std::optional<export_name> named = export_file(file);
            const handed_in_again first = first_name_of(named->file);
            const auto [kept, fresh] = latest.try_emplace(first.name, first.round, file);
            if (!fresh && kept->second.first < first.round) {
                kept->second = {first.round, file};
            }
        }
        const fs::path own = fresh();
        if (::mkdir(own.c_str(), 0700) != 0) {
            throw std::system_error(errno, std::generic_category(), "make " + own.string());
        }
        const runner::descriptor from = runner::open_folder(at.read);
        const runner::descriptor to = runner::open_folder(own);
        std::uintmax_t taken = 0;
        for (const auto& [name, handed_in] : latest) {
            const std::string& file = handed_in.second;
            if (name == "." || name == "..") {
                one.notes.push_back(shown_name((at.shown / file).string()) +
                                    " names no file after its prefix: it is not taken");
                continue;
            }
            const bool whole = runner::copied_for_a_compile(name) || archive_named(name);
            if (!whole) {
                runner::descriptor(::openat(to.get(),
                                            name.c_str(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                            0600));
                continue;
            }
            const runner::opened_file opened = runner::open_in(from.get(), file);
            if (const std::string why = why_not_copied(opened, taken); !why.empty()) {
                one.notes.push_back(shown_name((at.shown / file).string()) + " " + why +
                                    ": it is not taken");
                continue;
            }
            const auto size = static_cast<std::uintmax_t>(opened.status.st_size);
            const bool executable = (opened.status.st_mode & 0111) != 0;
            runner::copy_open_file(
                opened.file.get(), size, to.get(), name, executable ? 0700 : 0600);
            taken += size;
        }
        return own;
    }

    // A student's folder.
    void read_student(const place& at, std::optional<export_name> named)
    {
        student one{.name = named ? named->student : name_of_folder(at.shown),
                    .folder = at.shown,
                    .id = named ? named->id : ""};
        read_files(one, at, named.has_value());
    }

    // Where a student's files are: their folder; or, where it holds no source, what is under a
    // prefix in it, what their own archive unpacks to (one level deep: an archive in that is not
    // opened), or the one folder in it.
    void read_files(student& one, place at, bool exported, bool open_archives = true)
    {
        contents held = contents_of(at.read);
        for (int depth = 0; depth < deepest_files; ++depth) {
            if (holds_a_program(at.read, programs) || any_c_or_cpp(held)) {
                break;
            }
            const auto prefixed = prefixed_files(held);
            const std::vector<std::string> archives = archives_in(held);
            std::vector<std::string> handed_in;
            for (const auto& [file, name] : prefixed) {
                if (name.handed_in) {
                    handed_in.push_back(file);
                }
            }
            if (!handed_in.empty()) {
                at = {copy_handed_in(at, handed_in, one), at.shown};
            } else if (!archives.empty() && open_archives) {
                open_archives = false;
                if (const std::optional<place> unpacked = unpack_own(one, at, archives)) {
                    at = *unpacked;
                }
            } else if (held.folders.size() == 1) {
                one.notes.push_back("the files checked are those in " +
                                    shown_name(held.folders.front()) + ", the one folder in " +
                                    shown_name(at.shown.filename().string()));
                at = at / held.folders.front();
            } else {
                break;
            }
            held = contents_of(at.read);
        }
        if (at.read != one.folder) {
            one.files = at.read;
        }
        if (exported) {
            count_the_others(held);
        }
        if (!holds_a_program(at.read, programs) && !any_c_or_cpp(held)) {
            const std::string seen = seen_in(held);
            one.notes.push_back(shown_name(one.name) + " holds no program's source or executable" +
                                (seen.empty() ? ", nor anything else" : "; seen: " + seen));
        } else if (const contents prefixed = with_prefixes(held); !prefixed.files.empty()) {
            one.notes.push_back(seen_in(prefixed) + ": not read as an export's, since the " +
                                "folder holds sources of its own");
        }
        found.students.push_back(std::move(one));
    }

    // The student's own archive unpacked into a folder of the check's own: the first of them by
    // name, where they hand in more than one.
    std::optional<place> unpack_own(student& one, const place& at,
                                    const std::vector<std::string>& archives)
    {
        const fs::path into = fresh();
        const std::string& first = archives.front();
        for (std::size_t i = 1; i < archives.size(); ++i) {
            one.notes.push_back(shown_name((at.shown.filename() / archives[i]).string()) +
                                " is not opened: the check opens one archive of a student's, " +
                                shown_name(first));
        }
        if (!unpack((at.read / first).string(),
                    (at.shown.filename() / first).string(),
                    into,
                    one.notes,
                    false)) {
            return std::nullopt;
        }
        one.notes.push_back("the files checked are those that " + shown_name(first) +
                            " unpacks to");
        return place{into, at.shown / first};
    }

    void count_the_others(const contents& held)
    {
        for (const std::string& file : held.files) {
            if (!runner::copied_for_a_compile(file) && !archive_named(file)) {
                ++others[ending_of(file)];
            }
        }
    }

    // One line for the files of an export that no check reads: its online texts, the files
    // that are no sources.
    void note_the_others(const fs::path& input)
    {
        std::size_t all = 0;
        std::vector<std::string> kinds;
        for (const auto& [kind, count] : others) {
            all += count;
            kinds.push_back(std::to_string(count) + " " + kind +
                            (kind == online_text && count > 1 ? "s" : ""));
        }
        if (all > 0) {
            found.notes.push_back(
                shown_name(input.filename().string()) + ": " + std::to_string(all) + " other " +
                (all == 1 ? "file" : "files") +
                " of the export, which are not checked: " + text::joined(kinds, ", "));
        }
    }

public:
    // Two students of one name are told apart by the numbers that the export gives them, else
    // by their classes' names.
    void tell_apart()
    {
        std::map<std::string, int> seen;
        for (const student& each : found.students) {
            ++seen[each.name];
        }
        for (student& each : found.students) {
            if (seen[each.name] > 1) {
                each.name = each.id.empty()
                                ? each.folder.parent_path().filename().string() + "/" + each.name
                                : each.name + " (" + each.id + ")";
            }
        }
    }

private:
    std::span<const std::string_view> programs;
    fs::path scratch;
    int made = 0;
    std::map<std::string, std::size_t> others;
};

} // namespace

bool holds_a_program(const fs::path& folder, std::span<const std::string_view> programs)
{
    return std::any_of(programs.begin(), programs.end(), [&](std::string_view program) {
        return has_source(folder, program) || is_file(folder / std::string(program));
    });
}

students_found students_of(const std::vector<fs::path>& given,
                           std::span<const std::string_view> programs, const fs::path& scratch)
{
    reading read(programs, scratch);
    for (const fs::path& each : given) {
        read.given(each);
    }
    read.tell_apart();
    return std::move(read.found);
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
    const fs::path& folder = one.read_from();
    // A folder of sources is checked for the programs it holds, whatever else it holds; so is a
    // folder of neither sources nor programs, for none. Only a folder of executables and no
    // sources is another build, checked for every program.
    const bool another_build =
        !any_c_or_cpp(contents_of(folder)) && holds_a_program(folder, programs);
    std::vector<std::string> chosen;
    for (const std::string_view program : programs) {
        if (another_build || has_source(folder, program) ||
            is_file(folder / std::string(program))) {
            chosen.emplace_back(program);
        }
    }
    return chosen;
}

} // namespace check
