/*
 * Finds the program to check by its name and makes an executable of it. find_and_build takes a C
 * source first, then a C++ one, then a ready executable, and a source goes through compiled, which
 * runs gcc or g++ under compile_limits. The sources are read from settings.sources and the results
 * go under settings.compiled, while settings.folder supplies the ready executable and the paths
 * that the reader sees. A compile that fails, or a file that cannot be taken, is told in the
 * returned build_result, but creating the work directory or copying the executable throws when it
 * fails.
 */
#include "programs.hpp"

#include "judge/judge.hpp"
#include "runner/process.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace check {

namespace {

namespace fs = std::filesystem;

// How many lines of the compiler's messages a report keeps.
constexpr std::size_t error_lines = 10;

// The compiler's messages from the first line that reports an error, at most error_lines of
// them, or its first lines when none does. The linker names what it misses before its own line
// with "error" in it.
std::string first_errors(const std::string& messages)
{
    // find gives npos, the largest size_t, for a text that is absent, so the smaller of the two is
    // the first match there is, and npos only when neither is found. With "undefined reference" at
    // 120 and "error" at 300, the report starts from 120.
    const std::size_t error =
        std::min(messages.find("error"), messages.find("undefined reference"));
    return text::safe_lines(
        text::lines_from(messages, error == std::string::npos ? 0 : error, error_lines), 96);
}

// Both the real compile and the command shown in the report take their flags from here, so a flag
// added here reaches both.
std::vector<std::string> flags_for(bool c_source, const build_settings& settings)
{
    std::vector<std::string> flags;
    for (const std::string_view flag : c_source ? c_flags : cpp_flags) {
        flags.emplace_back(flag);
    }
    if (settings.sanitize) {
        for (const std::string_view flag : sanitizer_flags) {
            flags.emplace_back(flag);
        }
    }
    return flags;
}

// The compile as a person would type it in the folder.
std::string shown_command(const std::string& program, bool c_source, const build_settings& settings)
{
    std::vector<std::string> words = {c_source ? "gcc" : "g++"};
    for (const std::string& flag : flags_for(c_source, settings)) {
        words.push_back(flag);
    }
    words.insert(words.end(), {"-I", ".", program + (c_source ? ".c" : ".cpp")});
    if (c_source) {
        // The library follows the source that uses it, since a linker that reads its arguments in
        // order may otherwise drop it as not needed.
        words.emplace_back("-lm");
    }
    return "in " + text::safe(settings.folder.string()) + ": " + text::joined(words);
}

// Why a compile that did not succeed ended, when a limit ended it.
std::string limit_reached(const runner::run_result& compile)
{
    const runner::limits& limit = compile_limits;
    const std::string limit_of = " limit of ";
    switch (compile.ending) {
    case runner::ending::wall_time:
        return "the compile did not end within its time" + limit_of +
               judge::seconds(limit.wall_time);
    case runner::ending::cpu_time:
        return "the compile reached its CPU time" + limit_of + judge::seconds(limit.cpu_time);
    case runner::ending::memory:
        return "the compile reached its memory" + limit_of + judge::bytes(limit.memory);
    case runner::ending::output:
        return "the compiler printed more than " + judge::bytes(limit.output);
    case runner::ending::file_size:
        return "the compiler reached the file size" + limit_of + judge::bytes(limit.file_size);
    case runner::ending::folder:
        return "the compiler's files reached their" + limit_of + judge::bytes(limit.folder);
    case runner::ending::folder_entries:
        return "the compiler's files reached their" + limit_of +
               std::to_string(limit.folder_entries) + " entries";
    // Any other ending, such as an ordinary exit with errors, gives an empty string, and compiled
    // then adds nothing to the compiler's messages.
    default: return "";
    }
}

build_result compiled(const std::string& program, bool c_source, const build_settings& settings,
                      int slot)
{
    // The two kinds of build get directories of their own, so that the sanitized build of a
    // program does not overwrite the plain one. The suffix also keeps both apart from the copy of
    // a ready executable, which has the bare name.
    const fs::path work =
        settings.compiled / (program + (settings.sanitize ? ".sanitized" : ".build"));
    fs::create_directory(work);
    const std::string sources = settings.sources.string();
    std::vector<std::string> arguments = flags_for(c_source, settings);
    arguments.insert(arguments.end(),
                     {"-I",
                      sources,
                      "-o",
                      (work / program).string(),
                      sources + "/" + program + (c_source ? ".c" : ".cpp")});
    if (c_source) {
        arguments.emplace_back("-lm");
    }
    // The slot matters only for a confined compile. The sources are listed there as read-only, and
    // the compiler's output goes to the work directory.
    const runner::run_options options = {
        .limit = compile_limits,
        .directory = work,
        .arguments = arguments,
        .confined = settings.confined
                        ? std::optional<runner::confinement>({.read_only = {settings.sources},
                                                              .what = runner::purpose::compile,
                                                              .slot = slot})
                        : std::nullopt};
    const runner::run_result compile =
        runner::run(c_source ? "/usr/bin/gcc" : "/usr/bin/g++", {}, options);

    build_result build;
    build.compile_command = shown_command(program, c_source, settings);
    if (compile.status == 0) {
        build.what = build_result::state::ready;
        build.executable = work / program;
        return build;
    }
    build.what = build_result::state::does_not_compile;
    // The compiler names the sources by the copy's path; the student knows them by name.
    const std::string messages = text::without(compile.output + compile.errors, sources + "/");
    build.compiler_errors = first_errors(messages);
    // The reason goes after the messages because a compiler stopped by a limit may have printed
    // little or nothing that explains the failure.
    if (const std::string reason = limit_reached(compile); !reason.empty()) {
        build.compiler_errors += reason + "\n";
    }
    return build;
}

// symlink_status does not follow a link, so a symbolic link is refused even when it leads to a
// regular file. A path that cannot be examined counts as no file, without an exception.
bool is_file(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(path, ignored));
}

// Unlike is_file this accepts every kind of entry, a directory or a dangling link included.
bool is_there(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

} // namespace

// Expects a program that has a source: without a regular .c file it goes straight to the .cpp name
// and does not look whether that exists. The caller's settings stay as they are, since only a copy
// is changed.
build_result build_with_sanitizers(const std::string& program, const build_settings& settings,
                                   int slot)
{
    build_settings sanitized = settings;
    sanitized.sanitize = true;
    return compiled(program, is_file(settings.sources / (program + ".c")), sanitized, slot);
}

build_result find_and_build(const std::string& program, const build_settings& settings, int slot)
{
    const bool c_source = is_file(settings.sources / (program + ".c"));
    if (c_source || is_file(settings.sources / (program + ".cpp"))) {
        return compiled(program, c_source, settings, slot);
    }
    build_result build;
    // No regular source was found, but an entry with a source's name ends the search with a note,
    // so that an executable beside it is not checked in its place.
    for (const std::string extension : {".c", ".cpp"}) {
        if (is_there(settings.folder / (program + extension))) {
            build.note = text::safe((settings.folder / (program + extension)).string()) +
                         " is not a regular file: it is not taken";
            return build;
        }
    }
    const fs::path given = settings.folder / program;
    if (!is_file(given)) {
        // Nothing by this name was found: the result goes back without a note or an executable.
        return build;
    }
    if (::access(given.c_str(), X_OK) != 0) {
        build.note = text::safe(given.string()) + " is not executable";
        return build;
    }
    // A copy of its own, which the confined runs can reach whatever the folder's permissions,
    // and which stays as it is while it is checked.
    const fs::path copy = settings.compiled / program;
    // Without overwrite_existing a copy already there would make this throw.
    fs::copy_file(given, copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    build.what = build_result::state::ready;
    build.executable = copy;
    return build;
}

} // namespace check
