/*
 * Lists a folder one level deep, sorted by name, and answers questions about that listing.
 * contents_of is the one function here that reads the disk; the others take the contents it fills
 * and look at names alone. Export prefixes are recognised through export_file, and prefixed_files
 * gathers the matches on which holds_a_flat_export and with_prefixes build. seen_in turns the same
 * listing into a phrase for a person.
 */
#include "checking/folder_contents.hpp"

#include "command_line/names.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

namespace check {

namespace fs = std::filesystem;

namespace {

// The folder that an archive made on macOS holds beside the files, of their resource forks.
constexpr std::string_view macos_folder = "__MACOSX";

} // namespace

contents contents_of(const fs::path& folder)
{
    contents found;
    std::error_code failed;
    // With an error_code, a folder that cannot be opened gives an empty range instead of an
    // exception, so the result is then empty contents.
    for (const auto& entry : fs::directory_iterator(folder, failed)) {
        std::error_code ignored;
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        // Links are tested first because is_directory follows them: a link to a folder would
        // otherwise be listed among the folders.
        if (entry.is_symlink(ignored)) {
            if (entry.is_directory(ignored)) {
                found.not_checked.push_back({path, "a link to a folder, not followed"});
            } else {
                found.files.push_back(name);
            }
        } else if (entry.is_directory(ignored)) {
            if (name.starts_with(".")) {
                found.not_checked.push_back({path, "its name starts with a dot"});
            } else if (name == macos_folder) {
                found.not_checked.push_back({path, "macOS's own folder in an archive"});
            } else {
                found.folders.push_back(name);
            }
        } else if (!name.starts_with(".")) {
            // A hidden file is left out without a trace, while a hidden folder is recorded in
            // not_checked.
            found.files.push_back(name);
        }
    }
    // The order in which a directory_iterator gives entries is unspecified, so sorting is what
    // makes the result the same from run to run.
    std::sort(found.files.begin(), found.files.end());
    std::sort(found.folders.begin(), found.folders.end(), [](const auto& one, const auto& other) {
        return fs::path(one) < fs::path(other);
    });
    std::sort(found.not_checked.begin(),
              found.not_checked.end(),
              [](const folder_not_checked& one, const folder_not_checked& other) {
                  return one.folder < other.folder;
              });
    return found;
}

bool any_c_or_cpp(const contents& held)
{
    return std::any_of(held.files.begin(), held.files.end(), is_c_or_cpp);
}

// Keeps the order of held.files. The site's own files, such as online texts, are included; callers
// tell them apart by handed_in.
std::vector<std::pair<std::string, export_name>> prefixed_files(const contents& held)
{
    std::vector<std::pair<std::string, export_name>> found;
    for (const std::string& file : held.files) {
        if (std::optional<export_name> named = export_file(file)) {
            found.emplace_back(file, std::move(*named));
        }
    }
    return found;
}

std::string ending_of(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // Only the last dot counts, so "a.tar.gz" ends in ".gz", and ".profile" has no ending since
    // its dot comes first.
    return dot == std::string_view::npos || dot == 0 ? "with no ending"
                                                     : text::lowered(name.substr(dot));
}

std::string seen_in(const contents& held)
{
    std::vector<std::string> parts;
    if (!held.folders.empty()) {
        std::vector<std::string> shown;
        // At most three folders are named, though the count covers them all: five give "5 folders
        // (a, b, c, ...)".
        for (std::size_t i = 0; i < held.folders.size() && i < 3; ++i) {
            shown.push_back(shown_name(held.folders[i]));
        }
        parts.push_back(std::to_string(held.folders.size()) +
                        (held.folders.size() == 1 ? " folder (" : " folders (") +
                        text::joined(shown, ", ") + (held.folders.size() > 3 ? ", ...)" : ")"));
    }
    std::map<std::string, std::size_t> kinds;
    for (const std::string& file : held.files) {
        const std::optional<export_name> named = export_file(file);
        const std::string ending = ending_of(file);
        // The two export patterns are told apart by their folder: moodle_name's ends in "_file_",
        // login_name's in the digits of the id.
        if (named && named->folder.ends_with("_")) {
            ++kinds["named like X_123_assignsubmission_KIND_NAME" + ending];
        } else if (named) {
            ++kinds["named like login_123_456_NAME" + ending];
        } else {
            ++kinds[ending.starts_with(".") ? ending : "files " + ending];
        }
    }
    for (const auto& [kind, count] : kinds) {
        const std::string file = count == 1 ? "file" : "files";
        // The start of the key decides the word order: ".txt" gives "14 .txt files", while "files
        // with no ending" has its first word replaced by file or files to suit the count, as in "1
        // file with no ending".
        parts.push_back(std::to_string(count) + " " +
                        (kind.starts_with("named")   ? file + " " + kind
                         : kind.starts_with("files") ? file + kind.substr(kind.find(' '))
                                                     : kind + " " + file));
    }
    return text::joined(parts, ", ");
}

// A prefix alone is not enough: a folder with nothing but online texts is no flat export.
bool holds_a_flat_export(const contents& held)
{
    const auto prefixed = prefixed_files(held);
    return std::any_of(
        prefixed.begin(), prefixed.end(), [](const auto& each) { return each.second.handed_in; });
}

// folders and not_checked of the result stay empty, whatever held has in them.
contents with_prefixes(const contents& held)
{
    contents prefixed;
    for (const auto& [file, named] : prefixed_files(held)) {
        prefixed.files.push_back(file);
    }
    return prefixed;
}

} // namespace check
