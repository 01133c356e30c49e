#include "judge.hpp"

#include "difference.hpp"
#include "runner/process.hpp"
#include "text/text.hpp"

#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

namespace judge {

namespace {

constexpr std::string_view indent = "    ";

// What a run may print: a few mebibytes where the row expects little, so that a program that
// prints without end is stopped at once; more where the row expects much.
constexpr std::size_t short_output = 256 * 1024;
constexpr std::size_t short_output_limit = 4 * 1024 * 1024;
constexpr std::size_t long_output_limit = 64 * 1024 * 1024;
// What the files that a confined run writes into its folder may take in all.
constexpr std::size_t folder_limit = 128 * 1024 * 1024;

// What the sanitizers' reports start with: AddressSanitizer and LeakSanitizer write
// "==PID==ERROR: ...", UndefinedBehaviorSanitizer "FILE:LINE:COLUMN: runtime error: ...".
constexpr std::array sanitizer_markers = {
    std::string_view("ERROR: AddressSanitizer"),
    std::string_view("ERROR: LeakSanitizer"),
    std::string_view(": runtime error: "),
};
// The widest line of a report's excerpt of what a program or a compiler printed.
constexpr std::size_t shown_width = 96;
// How many lines of a sanitizer's report a failure keeps.
constexpr std::size_t sanitizer_lines = 8;

// The first lines of a sanitizer's report on standard error, from the line where it starts, or
// nothing when there is none.
std::string sanitizer_report_in(std::string_view errors)
{
    std::size_t begin = std::string_view::npos;
    for (const std::string_view marker : sanitizer_markers) {
        begin = std::min(begin, errors.find(marker));
    }
    if (begin == std::string_view::npos) {
        return "";
    }
    return text::indented(
        text::safe_lines(text::lines_from(errors, begin, sanitizer_lines), shown_width), indent);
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

void compare(outcome& result, std::string_view where, std::string_view expected,
             std::string_view actual)
{
    if (expected == actual) {
        return;
    }
    result.failures.push_back(
        {std::string(where) + " " + brief_difference(expected, actual),
         std::string(where) + " differs " +
             without_last_newline(difference(expected, actual, indent)).substr(indent.size()),
         true,
         std::string(where) + " " + change_at_first_difference(expected, actual)});
}

void add(outcome& result, const std::string& text)
{
    result.failures.push_back({text, text});
}

// Which limit of a confined run the program ran into, if any: a file past the size limit is
// refused with SIGXFSZ; the memory and process limits show in how much the run took.
void name_the_limits(outcome& result, const runner::run_result& run, const runner::limits& limit)
{
    if (run.signal == SIGXFSZ) {
        add(result, "it reached the file size limit of " + bytes(limit.file_size));
    }
    if (limit.memory > 0 && run.peak_memory >= limit.memory / 4 * 3) {
        add(result, "it reached the memory limit of " + bytes(limit.memory));
    }
    // bwrap's two processes stand above the program's.
    constexpr std::size_t bwrap_processes = 2;
    if (limit.processes > 0 && run.peak_processes + 1 >= limit.processes + bwrap_processes) {
        add(result, "it reached the process limit of " + std::to_string(limit.processes));
    }
}

// How the run ended, when it did not end by itself, and the texts and status it left.
outcome judged(const runner::run_result& run, const tables::row& row,
               const runner::run_options& options, std::string_view output,
               const std::filesystem::path& sources)
{
    outcome result;
    // A program that waits for an answer whose prompt it has not shown does not hang by itself:
    // the runner is still waiting for the prompt. That is a wrong dialogue, not a hang.
    const bool waiting_for_a_prompt = run.stalled_step >= 0;
    // SIGXCPU, or the SIGKILL of the hard limit a second later, ends a program that used up its
    // processor time: one that spins in a loop, which is a hang too.
    const bool out_of_cpu_time =
        run.signal == SIGXCPU || (run.signal == SIGKILL && run.cpu_time >= row.cpu_time_limit);
    result.timed_out = (run.timed_out && !waiting_for_a_prompt) || out_of_cpu_time;
    result.limit_reached = out_of_cpu_time       ? seconds(row.cpu_time_limit) + " of CPU"
                           : run.too_much_output ? "after " + bytes(options.output_limit)
                                                 : "after " + seconds(options.time_limit);
    result.signal = out_of_cpu_time ? 0 : run.signal;
    result.too_much_output = run.too_much_output;
    result.output_limit = options.output_limit;
    result.sanitizer_report = sanitizer_report_in(run.errors);
    if (!result.sanitizer_report.empty()) {
        result.source_line = first_source_line(run.errors, sources);
    }
    result.wall_time = run.wall_time;
    result.cpu_time = run.cpu_time;
    if (out_of_cpu_time) {
        add(result, "no end within its CPU time limit of " + seconds(row.cpu_time_limit));
    } else if (result.timed_out) {
        add(result, "no end within its time limit of " + seconds(options.time_limit));
    }
    if (run.too_much_output) {
        add(result, "printed more than " + bytes(options.output_limit) + ": the run was stopped");
    }
    if (result.signal != 0) {
        result.failures.push_back(
            {"ended by " + signal_name(run.signal),
             "ended by " + signal_name(run.signal) + " (" + strsignal(run.signal) + ")"});
    }
    // A run stopped before its end has no exit status, and what it wrote to standard error
    // and to its files is cut short too.
    const bool stopped = run.timed_out || run.too_much_output || run.stopped_not_matching ||
                         run.stopped_waiting_for_input || run.folder_too_large || out_of_cpu_time;
    if (run.signal == 0 && !stopped && row.status != run.status) {
        add(result,
            "exit status " + std::to_string(run.status) + ", expected " +
                std::to_string(row.status));
    }
    if (waiting_for_a_prompt) {
        const tables::step& waited = row.steps[static_cast<std::size_t>(run.stalled_step)];
        add(result,
            "step " + std::to_string(run.stalled_step + 1) + ": the answer \"" +
                text::escaped(waited.answer) +
                "\" was never sent, because the program did not print \"" +
                text::escaped(waited.output) + "\" before " +
                (run.stopped_waiting_for_input ? "it waited for input"
                                               : "it stopped or ran out of time"));
    }
    if (!result.sanitizer_report.empty()) {
        result.failures.push_back({"a sanitizer's report on standard error",
                                   "a sanitizer's report on standard error:\n" +
                                       without_last_newline(result.sanitizer_report)});
    }
    if (options.confined) {
        name_the_limits(result, run, options.confined->limit);
    }
    if (run.folder_too_large) {
        add(result,
            "its files took more than " + bytes(options.folder_limit) +
                " in its folder: the run was stopped");
    }
    compare(result, "standard output", output, run.output);
    if (run.stopped_not_matching) {
        result.failures.back().report +=
            "\n    (the program was stopped there: its output could no longer match)";
    }
    if (result.sanitizer_report.empty() && !stopped) {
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

std::vector<std::string> sanitizer_environment(bool detect_leaks)
{
    return {std::string("ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1:"
                        "allocator_may_return_null=1:detect_leaks=") +
                (detect_leaks ? "1" : "0"),
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"};
}

runner::limits run_limits(const tables::row& row, bool sanitized)
{
    runner::limits limit = runner::run_limits;
    limit.cpu_time = row.cpu_time_limit;
    limit.memory = row.memory_limit > 0 ? row.memory_limit : sanitized ? 0 : limit.memory;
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

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

outcome run_row(const tables::row& row, const program_build& build)
{
    if (row.memory_limit > 0 && build.sanitized) {
        return not_run("a program built with AddressSanitizer cannot start with its memory "
                       "limited");
    }
    const runner::temporary_directory directory;
    if (row.prepare) {
        row.prepare(directory.path());
    }
    const std::string expected_output = row.output();
    // A run stops once its output can no longer match, unless the row requires its ending:
    // then the program must still end by itself, and only output far beyond what the row
    // expects is taken for printing without end.
    const bool known = !row.output_from;
    const bool stops_at_a_difference = known && !row.ending_required;
    const std::size_t output_limit =
        known && expected_output.size() < short_output ? short_output_limit : long_output_limit;
    const runner::run_options options = {
        .time_limit = row.time_limit,
        .cpu_time_limit = row.cpu_time_limit,
        .directory = directory.path(),
        .output_path = row.output_path,
        .output_limit = output_limit,
        .memory_limit = row.memory_limit,
        .input_path = row.input_path,
        .closed = row.closed,
        .terminal = row.terminal,
        .environment = build.sanitized ? sanitizer_environment(build.detect_leaks)
                                       : std::vector<std::string>{},
        .folder_limit = build.confined_slot ? folder_limit : 0,
        .confined = build.confined_slot ? std::optional<runner::confinement>(
                                              {.limit = run_limits(row, build.sanitized),
                                               .slot = *build.confined_slot})
                                        : std::nullopt,
        .expected_output = stops_at_a_difference ? &expected_output : nullptr};
    const runner::run_result run = runner::run(build.executable, steps_of(row), options);
    const std::string output = row.output_from ? row.output_from(run.output) : expected_output;
    outcome result = judged(run, row, options, output, build.sources);
    if (run.stopped_not_matching) {
        return result;
    }
    for (const tables::file& expected : row.files) {
        const auto path = directory.path() / expected.name;
        if (!std::filesystem::exists(path)) {
            add(result, "no file " + expected.name + " was left");
            continue;
        }
        compare(result, "the file " + expected.name, expected.bytes, read_file(path));
    }
    return result;
}

} // namespace judge
