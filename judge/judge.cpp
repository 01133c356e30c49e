#include "judge.hpp"

#include "difference.hpp"
#include "runner/box.hpp"
#include "runner/copies.hpp"
#include "runner/process.hpp"
#include "runner/sampling.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace judge {

namespace {

constexpr std::string_view indent = "    ";

// What the sanitizers' reports start with: AddressSanitizer and LeakSanitizer write
// "==PID==ERROR: ...", UndefinedBehaviorSanitizer "FILE:LINE:COLUMN: runtime error: ...".
constexpr std::array sanitizer_markers = {
    std::string_view("ERROR: AddressSanitizer"),
    std::string_view("ERROR: LeakSanitizer"),
    std::string_view(": runtime error: "),
};
// The widest line of a report's excerpt of what a program or a compiler printed: a report wraps
// it within its own width.
constexpr std::size_t shown_width = 200;
// How many lines of a sanitizer's report a failure keeps.
constexpr std::size_t sanitizer_lines = 8;

// The folder of the executable as the program itself sees it, and a sanitizer names it by.
std::string executable_folder(const program_build& build)
{
    return build.confined_slot ? std::string(runner::programs_inside)
                               : build.executable.parent_path().string();
}

// The first lines of a sanitizer's report on standard error, from the line where it starts, or
// nothing when there is none; the program's own sources and its executable named as the student
// names them, without the folders of their copies.
std::string sanitizer_report_in(std::string_view errors, const program_build& build)
{
    const std::filesystem::path& sources = build.sources;
    std::size_t begin = std::string_view::npos;
    for (const std::string_view marker : sanitizer_markers) {
        begin = std::min(begin, errors.find(marker));
    }
    if (begin == std::string_view::npos) {
        return "";
    }
    std::string excerpt = text::lines_from(errors, begin, sanitizer_lines);
    if (!sources.empty()) {
        excerpt = text::without(std::move(excerpt), sources.string() + "/");
        excerpt = text::without(std::move(excerpt), executable_folder(build) + "/");
    }
    return text::indented(text::safe_lines(excerpt, shown_width), indent);
}

// The first place in the sources folder that the sanitizer's report names, FILE:LINE: a frame
// "#1 0x... in main FOLDER/heap_array_sort.c:17:5", or "FOLDER/x.c:3:9: runtime error: ...".
std::string first_source_line(std::string_view errors, const std::filesystem::path& sources)
{
    if (sources.empty()) {
        return "";
    }
    const std::string folder = sources.string() + "/";
    const std::size_t at = errors.find(folder);
    if (at == std::string_view::npos) {
        return "";
    }
    const std::string_view place = errors.substr(at + folder.size());
    const std::size_t name_end = place.find(':');
    const std::size_t line_end = place.find_first_not_of("0123456789", name_end + 1);
    if (name_end == std::string_view::npos || line_end == name_end + 1) {
        return "";
    }
    return text::safe(place.substr(0, std::min(line_end, place.size())));
}

std::string without_last_newline(std::string text)
{
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// The report of two texts that differ, as texts_report draws it.
std::string report_of_texts(std::string_view what, const difference_window& window,
                            std::string_view note, std::size_t width)
{
    const std::string shown = difference(window, indent, width);
    const std::size_t first_line = shown.find('\n') + 1;
    const std::string heading = std::string(what) + " differs " +
                                shown.substr(indent.size(), first_line - 1 - indent.size());
    // Where it does not fit, the sizes go on a line of their own.
    const std::size_t sizes = heading.find("; ");
    std::string lines =
        text::columns(heading) <= width || sizes == std::string::npos
            ? text::wrapped(heading, width, indent)
            : text::wrapped(heading.substr(0, sizes + 1), width, indent) +
                  text::wrapped(std::string(indent) + heading.substr(sizes + 2), width, indent);
    return lines + shown.substr(first_line) + std::string(note);
}

// Whether the texts differ; where they do, a failure that shows the difference is added, with
// the window of the difference, and the whole texts where they are short enough. Where the run
// was stopped at an output limit of got_more_than bytes, past which it did not take all of the
// actual text, the sizes say so; counted_beyond bytes followed the actual text, counted but not
// kept.
bool compare(outcome& result, std::string_view where, std::string_view expected,
             std::string_view actual, std::size_t got_more_than = 0, std::size_t counted_beyond = 0)
{
    if (expected == actual && counted_beyond == 0) {
        return false;
    }
    difference_window window = window_of(expected, actual);
    window.actual.size = actual.size() + counted_beyond;
    window.got_more_than = window.actual.size > got_more_than ? got_more_than : 0;
    failure differing{std::string(where) + " " + brief_difference(expected, actual),
                      without_last_newline(report_of_texts(where, window, "", report_width)),
                      true,
                      std::string(where) + " " + change_at_first_difference(expected, actual)};
    differing.shown = shown_difference{std::string(where), std::move(window)};
    if (expected.size() <= kept_text && actual.size() <= kept_text && counted_beyond == 0) {
        differing.texts =
            compared_texts{std::string(where), std::string(expected), std::string(actual)};
    }
    result.failures.push_back(std::move(differing));
    return true;
}

// Adds a note after the difference of the last failure, which compare has just added.
void add_note(outcome& result, const std::string& note)
{
    failure& last = result.failures.back();
    last.report += "\n" + std::string(indent) + note;
    if (last.shown) {
        last.shown->note += std::string(indent) + note + "\n";
    }
}

void add(outcome& result, const std::string& text)
{
    result.failures.push_back({text, text});
}

// What the program did, in a few words, as the sanitizer's report names it: "ERROR:
// AddressSanitizer: stack-buffer-overflow on address ...", then "WRITE of size 4 at ...".
std::string finding_in(std::string_view errors)
{
    struct kind {
        std::string_view marker;
        std::string_view finding;
    };
    constexpr std::array<kind, 9> kinds = {{
        {"stack-buffer-overflow", "outside an array"},
        {"global-buffer-overflow", "outside an array"},
        {"heap-buffer-overflow", "outside a block of memory"},
        {"stack-buffer-underflow", "outside an array"},
        {"heap-use-after-free", "a block of memory after it was freed"},
        {"stack-use-after-return", "a variable of a function that has returned"},
        {"stack-use-after-scope", "a variable after its scope ended"},
        {"dynamic-stack-buffer-overflow", "outside an array"},
        {"SEGV on unknown address", "memory that it does not have"},
    }};
    for (const kind& each : kinds) {
        const std::size_t at = errors.find(each.marker);
        if (at == std::string_view::npos) {
            continue;
        }
        if (each.marker.starts_with("SEGV")) {
            return "touches " + std::string(each.finding);
        }
        const std::string_view rest = errors.substr(at);
        const bool writes = rest.find("WRITE of size") < rest.find("READ of size");
        return (writes ? "writes " : "reads ") + std::string(each.finding);
    }
    if (errors.find("attempting double-free") != std::string_view::npos) {
        return "frees a block of memory twice";
    }
    if (errors.find("stack-overflow") != std::string_view::npos) {
        return "overflows the stack";
    }
    if (errors.find("ERROR: LeakSanitizer") != std::string_view::npos) {
        return "leaves memory unfreed";
    }
    if (errors.find(": runtime error: index ") != std::string_view::npos &&
        errors.find(" out of bounds for type ") != std::string_view::npos) {
        return "indexes outside an array";
    }
    constexpr std::string_view runtime_error = ": runtime error: ";
    if (const std::size_t at = errors.find(runtime_error); at != std::string_view::npos) {
        const std::string_view what = errors.substr(at + runtime_error.size());
        return "undefined behaviour: " +
               text::safe(what.substr(0, std::min<std::size_t>(what.find('\n'), 60)));
    }
    return "a memory error";
}

// The failures that tell how the run ended, when it did not end by itself as the row expects.
void add_ending(outcome& result, const runner::run_result& run, const tables::row& row)
{
    const runner::limits& limit = result.limit;
    using enum runner::ending;
    switch (run.ending) {
    case exited:
        if (run.status != row.status) {
            result.status_differs = true;
            add(result,
                "exit status " + std::to_string(run.status) + ", expected " +
                    std::to_string(row.status));
        }
        break;
    case signalled:
        result.failures.push_back(
            {"ended by " + signal_name(run.signal),
             "ended by " + signal_name(run.signal) + " (" + strsignal(run.signal) + ")"});
        break;
    case wall_time:
        if (!result.awaited_a_prompt) {
            add(result, "no end within its time limit of " + seconds(limit.wall_time));
        }
        break;
    case cpu_time:
        add(result, "no end within its CPU time limit of " + seconds(limit.cpu_time));
        break;
    case memory:
        add(result, "its memory took more than " + bytes(limit.memory) + ": the run was stopped");
        break;
    case file_size:
        add(result,
            "ended by SIGXFSZ: it reached the file size limit of " + bytes(limit.file_size));
        break;
    case output:
        add(result, "printed more than " + bytes(limit.output) + ": the run was stopped");
        break;
    case folder:
        add(result,
            "its files took more than " + bytes(limit.folder) +
                " in its folder: the run was stopped");
        break;
    case folder_entries:
        add(result,
            "its folder held more than " + std::to_string(limit.folder_entries) +
                " entries: the run was stopped");
        break;
    case waiting_for_input:
    case diverged: break;
    }
}

// How the run ended, when it did not end by itself, and the texts and status it left.
// Compares standard output with what it must be, as compare does, where the runner kept only
// part of a long output: the start that it gave up is the expected output's own, and what it
// counted past the difference without keeping it is in the size alone.
bool compare_the_output(outcome& result, const runner::run_result& run, std::string_view expected,
                        const runner::run_options& options)
{
    const std::size_t got_more_than =
        run.ending == runner::ending::output ? options.limit.output : 0;
    if (run.output_elided == 0 && run.output_dropped == 0) {
        return compare(result, "standard output", expected, run.output, got_more_than);
    }
    const std::size_t elided = std::min(run.output_elided, expected.size());
    if (run.output_dropped == 0 && expected.substr(elided) == run.output) {
        return false;
    }
    const std::string printed = std::string(expected.substr(0, elided)) + run.output;
    return compare(result, "standard output", expected, printed, got_more_than, run.output_dropped);
}

outcome judged(const runner::run_result& run, const tables::row& row,
               const runner::run_options& options, std::string_view output,
               const program_build& build)
{
    outcome result;
    result.ending = run.ending;
    result.limit = options.limit;
    result.signal = run.ending == runner::ending::signalled ? run.signal : 0;
    // A program that waits for an answer whose prompt it has not shown does not hang by itself:
    // the runner is still waiting for the prompt. That is a wrong dialogue, not a hang.
    result.awaited_a_prompt = run.stalled_step >= 0;
    result.stalled_step = run.stalled_step;
    result.status = run.ending == runner::ending::exited ? run.status : 0;
    result.sanitizer_report = sanitizer_report_in(run.errors, build);
    if (!result.sanitizer_report.empty()) {
        result.sanitizer_finding = finding_in(run.errors);
        result.source_line = first_source_line(run.errors, build.sources);
    }
    result.wall_time = run.wall_time;
    result.cpu_time = run.cpu_time;
    add_ending(result, run, row);
    if (result.awaited_a_prompt) {
        const tables::step& waited = row.steps[static_cast<std::size_t>(run.stalled_step)];
        add(result,
            "step " + std::to_string(run.stalled_step + 1) + ": the answer \"" +
                text::escaped(waited.answer) +
                "\" was never sent, because the program did not print \"" +
                text::escaped(waited.output) + "\" before " +
                (run.ending == runner::ending::waiting_for_input
                     ? "it waited for input"
                     : "it stopped or ran out of time"));
    }
    if (!result.sanitizer_report.empty()) {
        result.failures.push_back({"a sanitizer's report on standard error",
                                   "a sanitizer's report on standard error:\n" +
                                       without_last_newline(result.sanitizer_report)});
    }
    const bool output_differs = compare_the_output(result, run, output, options);
    if (output_differs && run.ending == runner::ending::diverged) {
        add_note(result, "(the program was stopped there: its output could no longer match)");
    }
    // What a run stopped before its end wrote to standard error is cut short.
    if (result.sanitizer_report.empty() && run.ended_by_itself()) {
        compare(result, "standard error", row.errors, run.errors);
    }
    return result;
}

std::vector<runner::step> steps_of(const tables::row& row)
{
    std::vector<runner::step> steps;
    for (const tables::step& each : row.steps) {
        steps.push_back({each.output, each.answer});
    }
    return steps;
}

} // namespace

std::string texts_report(const shown_difference& texts, std::size_t width)
{
    return report_of_texts(texts.what, texts.window, texts.note, width);
}

std::vector<std::string> sanitizer_environment(bool detect_leaks)
{
    return {std::string("ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1:"
                        "allocator_may_return_null=1:detect_leaks=") +
                (detect_leaks ? "1" : "0"),
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"};
}

runner::limits run_limits(const tables::row& row, bool sanitized)
{
    runner::limits limit = default_limits;
    limit.cpu_time = row.cpu_time_limit;
    limit.wall_time = std::max(row.time_limit, time_per_processor_time * limit.cpu_time);
    limit.address_space = row.memory_limit > 0 ? row.memory_limit
                          : sanitized          ? 0
                                               : limit.address_space;
    if (!row.output_from && row.output().size() < short_output) {
        limit.output = short_output_limit;
    }
    return limit;
}

std::string bytes(std::size_t count)
{
    constexpr std::array<const char*, 4> units = {"bytes", "KiB", "MiB", "GiB"};
    std::size_t unit = 0;
    while (unit + 1 < units.size() && count >= 1024 && count % 1024 == 0) {
        count /= 1024;
        ++unit;
    }
    return std::to_string(count) + " " + units[unit];
}

left_file read_left_file(int folder, const std::string& name, std::size_t most)
{
    left_file left;
    const runner::opened_file file = runner::open_in(folder, name);
    if (!file.is_regular()) {
        left.missing = file.missing();
        left.not_read = runner::not_a_file(file.status.st_mode, file.error);
        return left;
    }
    left.size = static_cast<std::uintmax_t>(file.status.st_size);
    left.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(left.size, most)));
    std::size_t got = 0;
    while (got < left.bytes.size()) {
        const ssize_t read = ::pread(file.file.get(),
                                     left.bytes.data() + got,
                                     left.bytes.size() - got,
                                     static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    left.bytes.resize(got);
    return left;
}

std::string seconds(std::chrono::milliseconds limit)
{
    const auto count = limit.count();
    if (count % 1000 == 0) {
        return std::to_string(count / 1000) + " s";
    }
    return std::to_string(count) + " ms";
}

std::string signal_name(int signal)
{
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation
                                   : "signal " + std::to_string(signal);
}

outcome not_run(std::string because)
{
    outcome result;
    result.ran = false;
    result.not_run_because = std::move(because);
    return result;
}

program_runs::program_runs(program_build build)
    : build(std::move(build))
{
}

program_runs::~program_runs() = default;

outcome run_row(const tables::row& row, const program_build& build)
{
    return program_runs(build).run_row(row);
}

outcome program_runs::run_row(const tables::row& row)
{
    if (row.memory_limit > 0 && build.sanitized) {
        return not_run("a program built with AddressSanitizer cannot start with its memory "
                       "limited");
    }
    const runner::temporary_directory& directory = work;
    runner::empty_folder(directory.path());
    const std::string& expected_output =
        build.sanitized && row.depends_on_the_library() ? row.sanitized_output : row.output();
    // A run stops once its output can no longer match, unless the row requires its ending:
    // then the program must still end by itself, and only output far beyond what the row
    // expects is taken for printing without end.
    const bool stops_at_a_difference = !row.ending_required;
    const runner::run_options options = {
        .limit = run_limits(row, build.sanitized),
        .directory = directory.path(),
        .prepare = row.prepare,
        .output_path = row.output_path,
        .input_path = row.input_path,
        .closed = row.closed,
        .terminal = row.terminal,
        .environment = build.sanitized ? sanitizer_environment(build.detect_leaks)
                                       : std::vector<std::string>{},
        .confined = build.confined_slot
                        ? std::optional<runner::confinement>({.slot = *build.confined_slot})
                        : std::nullopt,
        .expected_output = row.output_from ? nullptr : &expected_output,
        .stop_at_a_difference = stops_at_a_difference};
    if (!box || !box->usable()) {
        box = std::make_unique<runner::box>(build.executable, options);
    }
    const runner::run_result run = box->run(steps_of(row), options);
    // What the program must have printed: for a row that works it out from what was printed,
    // that; for every other row the expected output itself, not a copy of megabytes.
    const std::string worked_out = row.output_from ? row.output_from(run.output) : std::string();
    const std::string& output = row.output_from ? worked_out : expected_output;
    outcome result = judged(run, row, options, output, build);
    if (run.ending == runner::ending::diverged) {
        return result;
    }
    const runner::descriptor folder = runner::open_folder(directory.path());
    for (const tables::file& expected : row.files) {
        const left_file left =
            read_left_file(folder.get(), expected.name, expected.bytes.size() + left_file_margin);
        if (left.missing) {
            add(result, "no file " + expected.name + " was left");
        } else if (!left.not_read.empty()) {
            add(result, expected.name + " " + left.not_read);
        } else {
            const bool differs =
                compare(result, "the file " + expected.name, expected.bytes, left.bytes);
            if (differs && left.cut()) {
                add_note(result,
                         "(the file holds " + std::to_string(left.size) +
                             " bytes, of which the first " + std::to_string(left.bytes.size()) +
                             " were read)");
            }
        }
    }
    // A fork refused is no fault by itself, but it may be what made the row fail.
    if (run.reached_process_limit && !result.failures.empty()) {
        result.reached_process_limit = true;
        add(result, "it reached the process limit of " + std::to_string(options.limit.processes));
    }
    return result;
}

bool outcome::did_not_end() const
{
    return (ending == runner::ending::wall_time && !awaited_a_prompt) ||
           ending == runner::ending::cpu_time || ending == runner::ending::output;
}

bool outcome::stopped_at_a_limit() const
{
    return ending == runner::ending::memory || ending == runner::ending::file_size ||
           ending == runner::ending::folder || ending == runner::ending::folder_entries;
}

bool outcome::over_a_limit() const
{
    return stopped_at_a_limit() || reached_process_limit;
}

std::string outcome::briefly() const
{
    std::string text;
    for (const failure& each : failures) {
        text += (text.empty() ? "" : "; ") + each.brief;
    }
    return text;
}

bool outcome::ended_badly() const
{
    return did_not_end() || stopped_at_a_limit() || signal != 0 || !sanitizer_report.empty();
}

std::string outcome::limit_reached() const
{
    switch (ending) {
    case runner::ending::wall_time: return "after " + seconds(limit.wall_time);
    case runner::ending::cpu_time: return seconds(limit.cpu_time) + " of CPU";
    case runner::ending::output: return "after " + bytes(limit.output);
    case runner::ending::memory: return "the memory limit";
    case runner::ending::file_size: return "the file size limit";
    case runner::ending::folder:
    case runner::ending::folder_entries: return "the folder limit";
    default: return reached_process_limit ? "the process limit" : "";
    }
}

} // namespace judge
