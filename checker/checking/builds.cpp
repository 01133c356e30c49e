#include "checking/builds.hpp"

#include "command_line/names.hpp"

#include "judge/endings.hpp"
#include "runner/process.hpp"
#include "runner/sandbox.hpp"
#include "text/text.hpp"
#include "text/units.hpp"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace check {

namespace {

namespace fs = std::filesystem;

// Where a confined compile sees the copy of the sources.
constexpr std::string_view sources_inside = "/sources";

// How many lines of the compiler's messages a report keeps.
constexpr std::size_t error_lines = 10;

// The compiler's messages from the first line that reports an error, at most error_lines of
// them, or its first lines when none does. The linker names what it misses before its own line
// with "error" in it.
std::string first_errors(const std::string& messages)
{
    const std::size_t error =
        std::min(messages.find("error"), messages.find("undefined reference"));
    return text::safe_lines(
        text::lines_from(messages, error == std::string::npos ? 0 : error, error_lines), 96);
}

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
        words.emplace_back("-lm");
    }
    return "in " + shown_name(settings.shown_folder().string()) + ": " + text::joined(words);
}

build_result compiled(const std::string& program, bool c_source, const build_settings& settings,
                      int slot)
{
    const fs::path work =
        settings.compiled / (program + (settings.sanitize ? ".sanitized" : ".build"));
    fs::create_directory(work);
    // The paths as the compiler sees them, inside the sandbox or not.
    const std::string sources = sources_as_compiled(settings).string();
    const fs::path output = settings.confined ? fs::path(runner::work_inside) : work;
    std::vector<std::string> arguments = flags_for(c_source, settings);
    arguments.insert(arguments.end(),
                     {"-I",
                      sources,
                      "-o",
                      (output / program).string(),
                      sources + "/" + program + (c_source ? ".c" : ".cpp")});
    if (c_source) {
        arguments.emplace_back("-lm");
    }
    const runner::run_options options = {
        .limit = compile_limits,
        .directory = work,
        .arguments = arguments,
        .confined = settings.confined ? std::optional<runner::confinement>(
                                            {.read_only = {{settings.sources, sources}},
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
    // Why it ended, where a limit of those it was held to ended it.
    if (const std::string reason = judge::compile_words(compile.ending, compile.limit);
        !reason.empty()) {
        build.compiler_errors += reason + "\n";
    }
    return build;
}

bool is_file(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(path, ignored));
}

std::string a_hard_link(nlink_t links)
{
    return "is a hard link, one of " + std::to_string(links) + " names of a file";
}

std::string over(std::uintmax_t size, std::uintmax_t limit, std::string_view what)
{
    return "is " + text::bytes(size) + ", over the limit of " + text::bytes(limit) + " for " +
           std::string(what);
}

// Why the copy left the file out, after its name.
std::string why_left_out(const runner::left_out& file)
{
    using enum runner::left_out::reason;
    switch (file.why) {
    case hard_link: return a_hard_link(file.links);
    case too_large: return over(file.size, runner::source_limits.each, "a source");
    case over_the_total:
        return "is " + text::bytes(file.size) + ", more than is left of the " +
               text::bytes(runner::source_limits.total) + " that the sources may take in all";
    case not_a_file: break;
    }
    return runner::not_a_file(file.type, file.error);
}

std::string not_taken(const fs::path& folder, const std::string& name, const std::string& why)
{
    return shown_name((folder / name).string()) + " " + why + ": it is not taken";
}

// The executable of the program that the folder holds, as a copy of its own that the confined
// runs can reach whatever the folder's permissions, and which stays as it is while it is
// checked: opened once and copied from that descriptor, so that no link or swap of the name
// makes it another file.
build_result executable_of(const std::string& program, const build_settings& settings)
{
    build_result build;
    const runner::descriptor folder = runner::open_folder(settings.folder);
    const runner::opened_file given = runner::open_in(folder.get(), program);
    if (!folder.is_open() || given.missing()) {
        return build;
    }
    const struct stat& status = given.status;
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    std::string why;
    if (!given.is_regular()) {
        why = runner::not_a_file(status.st_mode, given.error);
    } else if (status.st_nlink > 1) {
        why = a_hard_link(status.st_nlink);
    } else if ((status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) {
        why = "is not executable";
    } else if (size > executable_limit) {
        why = over(size, executable_limit, "an executable");
    }
    if (!why.empty()) {
        build.note = not_taken(settings.shown_folder(), program, why);
        return build;
    }
    const runner::descriptor compiled = runner::open_folder(settings.compiled);
    ::unlinkat(compiled.get(), program.c_str(), 0);
    runner::copy_open_file(given.file.get(), size, compiled.get(), program, 0755);
    build.what = build_result::state::ready;
    build.executable = settings.compiled / program;
    return build;
}

} // namespace

fs::path sources_as_compiled(const build_settings& settings)
{
    return settings.confined ? fs::path(sources_inside) : settings.sources;
}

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
    for (const std::string extension : {".c", ".cpp"}) {
        const std::string name = program + extension;
        for (const runner::left_out& each : settings.left_out) {
            if (each.name == name) {
                build_result build;
                build.note = not_taken(settings.shown_folder(), name, why_left_out(each));
                return build;
            }
        }
    }
    return executable_of(program, settings);
}

std::vector<std::string> copy_sources(build_settings& settings,
                                      std::span<const std::string> programs)
{
    try {
        settings.left_out = runner::copy_sources(settings.folder, settings.sources);
    } catch (const std::system_error& failed) {
        std::error_code ignored;
        fs::create_directory(settings.sources, ignored);
        return {shown_name(settings.shown_folder().string()) +
                " cannot be read: " + failed.code().message()};
    }
    std::vector<std::string> notes;
    for (const runner::left_out& each : settings.left_out) {
        const fs::path name(each.name);
        const bool a_programs_source =
            (name.extension() == ".c" || name.extension() == ".cpp") &&
            std::find(programs.begin(), programs.end(), name.stem().string()) != programs.end();
        if (!a_programs_source) {
            notes.push_back(not_taken(settings.shown_folder(), each.name, why_left_out(each)));
        }
    }
    return notes;
}

} // namespace check
