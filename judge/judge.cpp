#include "judge.hpp"

#include "difference.hpp"
#include "runner/box.hpp"
#include "runner/copies.hpp"
#include "runner/process.hpp"
#include "runner/sampling.hpp"
#include "sanitizer_report.hpp"
#include "text/text.hpp"
#include "text/units.hpp"

#include <algorithm>
#include <cstring>

namespace judge {

namespace {

// difference puts this at the start of its lines, and report_of_texts relies on its length to cut
// it off the first one.
constexpr std::string_view indent = "    ";

// Takes off one newline at most. Reports are stored without it, and add_note puts a newline in
// front of what it appends.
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

// For a failure that one line tells in full: the same text serves as its brief and as its report.
void add(outcome& result, const std::string& text)
{
    result.failures.push_back({text, text});
}

// The failures that tell how the run ended, when it did not end by itself as the row expects.
void add_ending(outcome& result, const runner::run_result& run, const tables::row& row)
{
    using enum runner::ending;
    switch (run.ending) {
    case exited:
        if (run.status != row.status) {
            result.status_differs = true;
            add(result,
                "exit status " + std::to_string(run.status) + ", expected " +
                    std::to_string(row.status));
        }
        return;
    case signalled:
        result.failures.push_back(
            {"ended by " + text::signal_name(run.signal),
             "ended by " + text::signal_name(run.signal) + " (" + strsignal(run.signal) + ")"});
        return;
    case wall_time:
        // Still waiting for a prompt, it is a wrong dialogue rather than a hang.
        if (result.awaited_a_prompt) {
            return;
        }
        break;
    default: break;
    }
    if (const std::string words = run_words(run.ending, result.limit); !words.empty()) {
        add(result, words);
    }
}

// The step whose prompt the program never showed, and so whose answer was never sent.
void add_stalled_step(outcome& result, const runner::run_result& run, const tables::row& row)
{
    const tables::step& waited = row.steps[static_cast<std::size_t>(run.stalled_step)];
    add(result,
        "step " + std::to_string(run.stalled_step + 1) + ": the answer \"" +
            text::escaped(waited.answer) +
            "\" was never sent, because the program did not print \"" +
            text::escaped(waited.output) + "\" before " +
            (run.ending == runner::ending::waiting_for_input ? "it waited for input"
                                                             : "it stopped or ran out of time"));
}

// Compares standard output with what it must be, as compare does, where the runner kept only
// part of a long output: the start that it gave up is the expected output's own, and what it
// counted past the difference without keeping it is in the size alone.
bool compare_the_output(outcome& result, const runner::run_result& run, std::string_view expected)
{
    const std::size_t got_more_than = run.ending == runner::ending::output ? run.limit.output : 0;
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

// The folder of the executable as the program itself sees it, and a sanitizer names it by.
std::string executable_folder(const program_build& build)
{
    return build.confined_slot ? std::string(runner::programs_inside)
                               : build.executable.parent_path().string();
}

// What the runner recorded of how the run ended, and what a sanitizer's report says of it.
outcome facts_of(const runner::run_result& run, const program_build& build)
{
    outcome result;
    result.ending = run.ending;
    result.limit = run.limit;
    result.signal = run.ending == runner::ending::signalled ? run.signal : 0;
    // A program that waits for an answer whose prompt it has not shown does not hang by itself:
    // the runner is still waiting for the prompt. That is a wrong dialogue, not a hang.
    result.awaited_a_prompt = run.stalled_step >= 0;
    result.stalled_step = run.stalled_step;
    result.status = run.ending == runner::ending::exited ? run.status : 0;
    result.sanitizer_report =
        sanitizer_report_in(run.errors, {build.sources, executable_folder(build)});
    if (!result.sanitizer_report.empty()) {
        result.sanitizer_finding = finding_in(run.errors);
        result.source_line = first_source_line(run.errors, build.sources);
    }
    result.wall_time = run.wall_time;
    result.cpu_time = run.cpu_time;
    return result;
}

// The run judged against its row, but for the files it left: how it ended, the step it stalled
// on, a sanitizer's report, and its standard output and standard error, against output, what it
// must have printed.
outcome judged(const runner::run_result& run, const tables::row& row, std::string_view output,
               const program_build& build)
{
    outcome result = facts_of(run, build);
    add_ending(result, run, row);
    if (result.awaited_a_prompt) {
        add_stalled_step(result, run, row);
    }
    if (!result.sanitizer_report.empty()) {
        result.failures.push_back({"a sanitizer's report on standard error",
                                   "a sanitizer's report on standard error:\n" +
                                       without_last_newline(result.sanitizer_report)});
    }
    const bool output_differs = compare_the_output(result, run, output);
    if (output_differs && run.ending == runner::ending::diverged) {
        add_note(result, "(the program was stopped there: its output could no longer match)");
    }
    // What a run stopped before its end wrote to standard error is cut short.
    if (result.sanitizer_report.empty() && run.ended_by_itself()) {
        compare(result, "standard error", row.errors, run.errors);
    }
    return result;
}

// The files that the row expects, against those that the run left in the folder.
void compare_the_files(outcome& result, const tables::row& row, const std::filesystem::path& where)
{
    const runner::descriptor folder = runner::open_folder(where);
    for (const tables::file& expected : row.files) {
        const runner::left_file left = runner::read_left_file(
            folder.get(), expected.name, expected.bytes.size() + left_file_margin);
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
}

// A fork refused is no fault by itself, but it may be what made the row fail.
void add_the_process_limit(outcome& result, const runner::run_result& run)
{
    if (run.reached_process_limit && !result.failures.empty()) {
        result.reached_process_limit = true;
        add(result, "it reached the process limit of " + std::to_string(run.limit.processes));
    }
}

// Keeps the number and order of the steps, since the runner's stalled_step is used as an index
// into the row's own.
std::vector<runner::step> steps_of(const tables::row& row)
{
    std::vector<runner::step> steps;
    for (const tables::step& each : row.steps) {
        steps.push_back({each.output, each.answer});
    }
    return steps;
}

// What the program must print on the row: under the sanitizers, where the row's text is what
// the C library returns, the text of that build's library.
const std::string& expected_output_of(const tables::row& row, bool sanitized)
{
    return sanitized && row.depends_on_the_library() ? row.sanitized_output : row.output();
}

} // namespace

std::string texts_report(const shown_difference& texts, std::size_t width)
{
    return report_of_texts(texts.what, texts.window, texts.note, width);
}

runner::limits run_limits(const tables::row& row, bool sanitized)
{
    runner::limits limit = default_limits;
    limit.cpu_time = row.cpu_time_limit;
    // The wall time is raised where the row's own limit is short beside its CPU time, so that a
    // busy program has the chance to reach the CPU limit first.
    limit.wall_time = std::max(row.time_limit, time_per_processor_time * limit.cpu_time);
    // The row's own memory limit comes first. Otherwise a sanitized build gets 0 in place of the
    // default, because AddressSanitizer reserves far more address space for its shadow memory than
    // a usual limit would allow.
    limit.address_space = row.memory_limit > 0 ? row.memory_limit
                          : sanitized          ? 0
                                               : limit.address_space;
    // A row with output_from has no expected output before the run, so its length cannot choose
    // the limit and the default stays.
    if (!row.output_from && row.output().size() < short_output) {
        limit.output = short_output_limit;
    }
    return limit;
}

outcome not_run(std::string because)
{
    outcome result;
    // The failures stay empty here, so a caller must look at ran before it takes an empty list for
    // a pass.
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

runner::run_options program_runs::options_for(const tables::row& row,
                                              const std::string& expected_output) const
{
    return {.limit = run_limits(row, build.sanitized),
            .directory = work.path(),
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
            // A run stops once its output can no longer match, unless the row requires its
            // ending: then the program must still end by itself, and only output far beyond
            // what the row expects is taken for printing without end.
            .stop_at_a_difference = !row.ending_required};
}

runner::run_result program_runs::run_in_the_box(const tables::row& row,
                                                const runner::run_options& options)
{
    if (!box || !box->usable()) {
        box = std::make_unique<runner::box>(build.executable, options);
    }
    return box->run(steps_of(row), options);
}

outcome program_runs::run_row(const tables::row& row)
{
    if (row.memory_limit > 0 && build.sanitized) {
        return not_run("a program built with AddressSanitizer cannot start with its memory "
                       "limited");
    }
    runner::empty_folder(work.path());
    const std::string& expected_output = expected_output_of(row, build.sanitized);
    const runner::run_result run = run_in_the_box(row, options_for(row, expected_output));
    // What the program must have printed: for a row that works it out from what was printed,
    // that; for every other row the expected output itself, not a copy of megabytes.
    const std::string worked_out = row.output_from ? row.output_from(run.output) : std::string();
    outcome result = judged(run, row, row.output_from ? worked_out : expected_output, build);
    if (run.ending == runner::ending::diverged) {
        return result;
    }
    compare_the_files(result, row, work.path());
    add_the_process_limit(result, run);
    return result;
}

bool outcome::did_not_end() const
{
    // Running into the output limit counts as not ending, since it is taken for printing without
    // end. A wall time spent waiting for a prompt does not count.
    return (ending == runner::ending::wall_time && !awaited_a_prompt) ||
           ending == runner::ending::cpu_time || ending == runner::ending::output;
}

bool outcome::stopped_at_a_limit() const
{
    // None of these endings is among those of did_not_end, so a run is never both.
    return ending == runner::ending::memory || ending == runner::ending::file_size ||
           ending == runner::ending::folder || ending == runner::ending::folder_entries;
}

bool outcome::over_a_limit() const
{
    // The process limit is kept apart because reaching it does not stop a run: it counts here, but
    // not in stopped_at_a_limit or ended_badly.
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
    // A wrong exit status or wrong output alone does not count: a program that exits with 1 where
    // 0 is expected fails, but has not ended badly.
    return did_not_end() || stopped_at_a_limit() || signal != 0 || !sanitizer_report.empty();
}

std::string outcome::limit_reached() const
{
    const std::string words = verdict_words(ending, limit);
    return words.empty() && reached_process_limit ? "the process limit" : words;
}

} // namespace judge
