#include "checking/verdict.hpp"

#include "checking/hints.hpp"

#include "text/units.hpp"

#include <algorithm>
#include <array>
#include <sstream>
#include <tuple>

namespace check {

namespace {

// Where a row runs: required rows first, then our choices whose ending is required, then our
// other choices, so that a program that does not end on a choice of ours is given up on only
// once every row that counts has run.
int place_of(const tables::row& row)
{
    return row.kind.is_required() ? 0 : row.ending_required ? 1 : 2;
}

// The program's rows in the order they run, each group in table order.
std::vector<row_run> rows_in_order(const std::vector<const tables::row*>& rows)
{
    std::vector<row_run> ordered;
    for (const int place : {0, 1, 2}) {
        for (const tables::row* row : rows) {
            if (place_of(*row) == place) {
                ordered.push_back({.row = row});
            }
        }
    }
    return ordered;
}

row_counts counts_of(const program_verdict& verdict)
{
    return {.required_passed = verdict.required_passed,
            .required_rows = verdict.required_rows,
            .choices_differing = verdict.choices_differing,
            .choices_not_run = verdict.choices_not_run,
            .rows_left_out = verdict.rows_left_out};
}

void set_counts(program_verdict& verdict, const row_counts& counted)
{
    verdict.required_passed = counted.required_passed;
    verdict.required_rows = counted.required_rows;
    verdict.choices_differing = counted.choices_differing;
    verdict.choices_not_run = counted.choices_not_run;
    verdict.rows_left_out = counted.rows_left_out;
}

// What a failing row says of the program, most telling first: it did not end, a limit stopped
// it or refused it, a signal ended it, a sanitizer reported it, it printed another text, or it
// printed the right text but exited with another status.
verdict_kind kind_of(const judge::outcome& result)
{
    if (result.did_not_end()) {
        return verdict_kind::hangs;
    }
    if (result.over_a_limit()) {
        return verdict_kind::over_a_limit;
    }
    if (result.signal != 0) {
        return verdict_kind::crashes;
    }
    if (!result.sanitizer_report.empty()) {
        return verdict_kind::sanitizer_report;
    }
    const bool only_the_status = result.status_differs && result.failures.size() == 1;
    return only_the_status ? verdict_kind::wrong_exit_status : verdict_kind::wrong_output;
}

// The verdict as the table shows it.
std::string verdict_text(verdict_kind kind, const judge::outcome& result)
{
    switch (kind) {
    case verdict_kind::hangs: return "hangs (" + result.limit_reached() + ")";
    case verdict_kind::over_a_limit: return "over " + result.limit_reached();
    case verdict_kind::crashes: return "crashes (" + text::signal_name(result.signal) + ")";
    case verdict_kind::sanitizer_report: return "sanitizer report";
    case verdict_kind::wrong_exit_status: return "wrong exit status";
    default: return "wrong output";
    }
}

// The verdict on a program that was built, from the rows that count: the most telling kind of
// failure among them, on the first row that shows it.
struct decision {
    verdict_kind kind = verdict_kind::passes;
    std::string verdict = "passes";
    std::optional<std::size_t> deciding = {};
};

decision decided(const std::vector<row_run>& rows, bool strict)
{
    decision made;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const row_run& row = rows[i];
        if (!row.result.ran || row.result.passed() || !row.failure_counts(strict)) {
            continue;
        }
        const verdict_kind kind = kind_of(row.result);
        if (!made.deciding || kind < made.kind) {
            made.kind = kind;
            made.deciding = i;
        }
    }
    if (made.deciding) {
        made.verdict = verdict_text(made.kind, rows[*made.deciding].result);
    }
    return made;
}

void decide(program_verdict& verdict)
{
    decision made = decided(verdict.rows, verdict.checked_choices);
    verdict.kind = made.kind;
    verdict.verdict = std::move(made.verdict);
    verdict.deciding = made.deciding;
}

// The verdict on a program that was not built, from its build: missing (or misnamed, where the
// folder holds a file whose name is nearly the program's) or not compiling.
decision not_built(const build_result& build, bool misnamed)
{
    if (build.what == build_result::state::does_not_compile) {
        return {.kind = verdict_kind::does_not_compile, .verdict = "does not compile"};
    }
    return misnamed ? decision{.kind = verdict_kind::misnamed, .verdict = "misnamed"}
                    : decision{.kind = verdict_kind::missing, .verdict = "missing"};
}

// The row's hints, read from the whole texts of its run, which are then let go.
void read_the_hints(row_run& row)
{
    row.hints = hints_for(*row.row, row.result, tables::all_tables());
    for (judge::failure& each : row.result.failures) {
        each.texts.reset();
    }
}

// The bytes of texts that a failure keeps besides its brief: its report, where that says more,
// and the window of its difference.
std::size_t texts_of(const judge::failure& failure)
{
    const std::size_t shown =
        failure.shown ? judge::size_of(failure.shown->window) + failure.shown->note.size() : 0;
    return (failure.report == failure.brief ? 0 : failure.report.size()) + shown;
}

// The rows of the verdict, the deciding row first.
std::vector<row_run*> deciding_first(program_verdict& verdict)
{
    std::vector<row_run*> rows;
    for (std::size_t i = 0; i < verdict.rows.size(); ++i) {
        if (i == verdict.deciding) {
            rows.insert(rows.begin(), &verdict.rows[i]);
        } else {
            rows.push_back(&verdict.rows[i]);
        }
    }
    return rows;
}

// How the rows run the executable: confined as the slot, unless settings say otherwise, and
// with LeakSanitizer off, since a block left to the end is no fault of a build.
judge::program_build build_of(const std::filesystem::path& executable, bool sanitized,
                              const build_settings& settings, int slot)
{
    return {.executable = executable,
            .sanitized = sanitized,
            .detect_leaks = false,
            .sources = sources_as_compiled(settings),
            .confined_slot = settings.confined ? std::optional<int>(slot) : std::nullopt};
}

// Where the program crashes on the row: the row run once more by a build with the sanitizers,
// whose report names the line in the student's file; empty when it does not.
std::string crash_site(const tables::row& row, const std::string& program,
                       const build_settings& settings, int slot)
{
    const build_result sanitized = build_with_sanitizers(program, settings, slot);
    if (sanitized.what != build_result::state::ready) {
        return "";
    }
    return judge::run_row(row, build_of(sanitized.executable, true, settings, slot)).source_line;
}

// Whether a required row runs again under the sanitizers: not where it limits the program's
// memory, under which such a build cannot start, nor where its text is what the C library
// returns, which differs in such a build.
bool runs_under_the_sanitizers(const row_run& row)
{
    return row.required() && row.row->memory_limit == 0 && !row.row->depends_on_the_library();
}

// The required rows once more, by the program built with the sanitizers, up to the first on
// which a sanitizer reports: that report, which the output did not show, is the row's result.
// A run that fails there without a report (a build with the sanitizers is slower) says
// nothing new and is left out.
void run_the_sanitizer_pass(program_verdict& verdict, const build_settings& settings, int slot)
{
    const build_result sanitized = build_with_sanitizers(verdict.program, settings, slot);
    if (sanitized.what != build_result::state::ready) {
        return;
    }
    judge::program_runs runs(build_of(sanitized.executable, true, settings, slot));
    for (row_run& each : verdict.rows) {
        if (!runs_under_the_sanitizers(each)) {
            continue;
        }
        judge::outcome again = runs.run_row(*each.row);
        if (!again.sanitizer_report.empty()) {
            each.result = std::move(again);
            each.under_the_sanitizers = true;
            read_the_hints(each);
            return;
        }
    }
}

// The compiler's first line that names an error, or its first line where none does.
std::string first_compiler_error(const std::string& errors)
{
    std::istringstream lines(errors);
    std::string first;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("error") != std::string::npos) {
            return line;
        }
        if (first.empty()) {
            first = line;
        }
    }
    return first;
}

std::string with_site(std::string what, const std::string& site)
{
    return site.empty() ? what : what + " at " + site;
}

std::string detail_of(const program_verdict& verdict)
{
    const row_run* row = verdict.deciding_row();
    switch (verdict.kind) {
    case verdict_kind::hangs:
    case verdict_kind::over_a_limit: return row->result.limit_reached();
    case verdict_kind::crashes:
        return with_site(text::signal_name(row->result.signal), verdict.crash_site);
    case verdict_kind::sanitizer_report:
        return with_site(row->result.sanitizer_finding, row->result.source_line);
    case verdict_kind::wrong_output:
    case verdict_kind::wrong_exit_status:
        return "row " + row->row->name + ": " + row->result.briefly();
    case verdict_kind::does_not_compile:
        return verdict.build.note.empty() ? first_compiler_error(verdict.build.compiler_errors)
                                          : verdict.build.note;
    case verdict_kind::misnamed:
    case verdict_kind::missing: return verdict.build.note;
    case verdict_kind::passes: return "";
    }
    return "";
}

// Whether the rows run are the rows of the table, in the order they run.
bool same_rows(const std::vector<row_run>& rows, const std::vector<row_run>& ordered)
{
    return std::equal(
        rows.begin(),
        rows.end(),
        ordered.begin(),
        ordered.end(),
        [](const row_run& one, const row_run& other) { return one.row == other.row; });
}

// The first count given that is not the one counted, and what it should be; empty where all
// agree.
std::string counts_disagree(const row_counts& given, const row_counts& counted)
{
    const std::array<std::tuple<std::string_view, int, int>, 5> counts = {{
        {"required_passed", given.required_passed, counted.required_passed},
        {"required_rows", given.required_rows, counted.required_rows},
        {"choices_differing", given.choices_differing, counted.choices_differing},
        {"choices_not_run", given.choices_not_run, counted.choices_not_run},
        {"rows_left_out", given.rows_left_out, counted.rows_left_out},
    }};
    for (const auto& [name, said, made] : counts) {
        if (said != made) {
            return "\"" + std::string(name) + "\" is " + std::to_string(said) +
                   ", its rows make it " + std::to_string(made);
        }
    }
    return "";
}

// The program's rows run in their order by its build, up to the first on which it does not end:
// the others are given up.
void run_the_rows(program_verdict& verdict, const std::vector<const tables::row*>& rows,
                  const build_settings& settings, int slot)
{
    judge::program_runs runs(build_of(verdict.build.executable, settings.sanitize, settings, slot));
    for (row_run& each : rows_in_order(rows)) {
        if (verdict.hung_on.empty()) {
            each.result = runs.run_row(*each.row);
            read_the_hints(each);
            if (each.result.did_not_end()) {
                verdict.hung_on = each.row->name;
            }
        } else {
            each.given_up = true;
            each.result = judge::not_run("the program did not end on the row " + verdict.hung_on);
        }
        verdict.rows.push_back(std::move(each));
    }
}

// What a build from source with the sanitizers adds to the verdict on a program built from
// source: for one that passes, the pass of its required rows, where the settings ask for it;
// for one that crashes, where.
void look_further(program_verdict& verdict, const build_settings& settings, int slot)
{
    const bool built_from_source = !verdict.build.compile_command.empty();
    if (!built_from_source || settings.sanitize) {
        return;
    }
    if (verdict.kind == verdict_kind::passes && settings.sanitizer_pass) {
        run_the_sanitizer_pass(verdict, settings, slot);
        decide(verdict);
    }
    if (verdict.kind == verdict_kind::crashes) {
        verdict.crash_site =
            crash_site(*verdict.deciding_row()->row, verdict.program, settings, slot);
    }
}

} // namespace

std::string_view verdict_word(verdict_kind kind)
{
    switch (kind) {
    case verdict_kind::hangs: return "hangs";
    case verdict_kind::over_a_limit: return "over_limit";
    case verdict_kind::crashes: return "crashes";
    case verdict_kind::sanitizer_report: return "sanitizer_report";
    case verdict_kind::wrong_output: return "wrong_output";
    case verdict_kind::wrong_exit_status: return "wrong_exit_status";
    case verdict_kind::does_not_compile: return "does_not_compile";
    case verdict_kind::misnamed: return "misnamed";
    case verdict_kind::missing: return "missing";
    case verdict_kind::passes: return "pass";
    }
    return "";
}

void call_misnamed(program_verdict& verdict, const std::string& hint)
{
    const decision made = not_built(verdict.build, true);
    verdict.kind = made.kind;
    verdict.verdict = made.verdict;
    verdict.detail = hint;
}

row_counts count_rows(const std::vector<const tables::row*>& table,
                      const std::vector<row_run>& rows)
{
    row_counts counted;
    // A program that was not built ran none of its rows: each that counts as required counts,
    // and none of them passed.
    if (rows.empty()) {
        for (const row_run& each : rows_in_order(table)) {
            counted.required_rows += each.counts_as_required() ? 1 : 0;
        }
        return counted;
    }
    for (const row_run& each : rows) {
        if (!each.result.ran && !each.given_up) {
            ++counted.rows_left_out;
            continue;
        }
        if (each.counts_as_required()) {
            ++counted.required_rows;
            counted.required_passed += each.passed_as_required() ? 1 : 0;
        }
        if (!each.required()) {
            counted.choices_not_run += each.given_up ? 1 : 0;
            counted.choices_differing += !each.given_up && !each.result.passed() ? 1 : 0;
        }
    }
    return counted;
}

std::size_t texts_share(std::size_t programs)
{
    constexpr std::size_t kibibyte = 1024;
    const std::size_t share = student_texts / std::max<std::size_t>(programs, 1);
    return std::min(program_texts, share / kibibyte * kibibyte);
}

void keep_the_texts(program_verdict& verdict, std::size_t programs)
{
    for (std::size_t i = 0; i < verdict.rows.size(); ++i) {
        for (judge::failure& each : verdict.rows[i].result.failures) {
            if (i != verdict.deciding) {
                each.shown.reset();
            }
        }
    }
    const std::size_t most = texts_share(programs);
    const std::string why =
        "(its texts were not kept: the failures of this program already keep " + text::bytes(most) +
        (most < program_texts ? ", its share of the " + text::bytes(student_texts) +
                                    " that a student's programs may keep)"
                              : ", as much as a program may keep)");
    std::size_t kept = 0;
    bool full = false;
    for (row_run* row : deciding_first(verdict)) {
        for (judge::failure& each : row->result.failures) {
            const std::size_t size = texts_of(each);
            full = full || kept + size > most;
            if (size == 0 || !full) {
                kept += size;
                continue;
            }
            each.report = each.brief + "\n    " + why;
            each.shown.reset();
        }
    }
}

bool row_run::passed_as_required() const
{
    return required() ? result.passed() : result.ran && !result.ended_badly();
}

bool row_run::failure_counts(bool strict) const
{
    return strict || required() || (ending_required() && result.ended_badly());
}

bool program_verdict::built() const
{
    return kind != verdict_kind::missing && kind != verdict_kind::misnamed &&
           kind != verdict_kind::does_not_compile;
}

const row_run* program_verdict::deciding_row() const
{
    return deciding ? &rows[*deciding] : nullptr;
}

program_verdict check_program(const std::string& program,
                              const std::vector<const tables::row*>& rows,
                              const build_settings& settings, bool strict, int slot)
{
    program_verdict verdict;
    verdict.program = program;
    verdict.checked_choices = strict;
    verdict.build = find_and_build(program, settings, slot);
    if (verdict.build.what != build_result::state::ready) {
        decision made = not_built(verdict.build, false);
        verdict.kind = made.kind;
        verdict.verdict = std::move(made.verdict);
    } else {
        run_the_rows(verdict, rows, settings, slot);
        decide(verdict);
        look_further(verdict, settings, slot);
    }
    set_counts(verdict, count_rows(rows, verdict.rows));
    verdict.detail = detail_of(verdict);
    return verdict;
}

std::string disagreement(const program_verdict& verdict,
                         const std::vector<const tables::row*>& table, bool strict)
{
    if (verdict.checked_choices != strict) {
        return "\"checked_choices\" is not the shard's \"strict\"";
    }
    const bool built = verdict.build.what == build_result::state::ready;
    if (!built && !verdict.rows.empty()) {
        return "rows run, but no program built";
    }
    if (built && !same_rows(verdict.rows, rows_in_order(table))) {
        return "its rows are not those of its program's table, each once, in the order they run";
    }
    const decision made = built ? decided(verdict.rows, strict)
                                : not_built(verdict.build, verdict.kind == verdict_kind::misnamed);
    if (verdict.kind != made.kind || verdict.verdict != made.verdict) {
        return "its verdict is not \"" + made.verdict + "\", as its rows and build make it";
    }
    if (verdict.deciding != made.deciding) {
        return "\"deciding\" is not " +
               (made.deciding ? std::to_string(*made.deciding) : std::string("null")) +
               ", as its rows make it";
    }
    return counts_disagree(counts_of(verdict), count_rows(table, verdict.rows));
}

} // namespace check
