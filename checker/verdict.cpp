#include "verdict.hpp"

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

// Whether the way a row failed counts toward the verdict: every failure of a required row (with
// --strict, of every row), and on a choice whose ending is required, an ending that is not the
// program's own: a time-out, output without end, a signal or a sanitizer's report.
bool counts(const row_run& row, bool strict)
{
    return strict || row.required() || (row.ending_required() && row.result.ended_badly());
}

// The verdict from the rows that count: a hang before a crash, before a sanitizer's report,
// before a wrong output.
void decide(program_verdict& verdict)
{
    const row_run* hang = nullptr;
    const row_run* crash = nullptr;
    const row_run* sanitizer = nullptr;
    const row_run* wrong = nullptr;
    for (const row_run& row : verdict.rows) {
        if (!row.result.ran || row.result.passed() || !counts(row, verdict.checked_choices)) {
            continue;
        }
        const judge::outcome& result = row.result;
        const row_run** slot = result.did_not_end()               ? &hang
                               : result.signal != 0               ? &crash
                               : !result.sanitizer_report.empty() ? &sanitizer
                                                                  : &wrong;
        if (*slot == nullptr) {
            *slot = &row;
        }
    }
    for (const row_run* row : {hang, crash, sanitizer, wrong}) {
        if (row != nullptr) {
            verdict.deciding = static_cast<std::size_t>(row - verdict.rows.data());
            break;
        }
    }
    if (hang != nullptr) {
        verdict.kind = verdict_kind::hangs;
        verdict.verdict = "hangs (" + hang->result.limit_reached + ")";
    } else if (crash != nullptr) {
        verdict.kind = verdict_kind::crashes;
        verdict.verdict = "crashes (" + judge::signal_name(crash->result.signal) + ")";
    } else if (sanitizer != nullptr) {
        verdict.kind = verdict_kind::sanitizer_report;
        verdict.verdict = "sanitizer report";
    } else if (wrong != nullptr) {
        verdict.kind = verdict_kind::wrong_output;
        verdict.verdict = "wrong output";
    } else {
        verdict.kind = verdict_kind::passes;
        verdict.verdict = "passes";
    }
}

// How the rows run the executable: confined as the slot, unless settings say otherwise, and
// with LeakSanitizer off, since a block left to the end is no fault of a build.
judge::program_build build_of(const std::filesystem::path& executable, bool sanitized,
                              const build_settings& settings, int slot)
{
    return {.executable = executable,
            .sanitized = sanitized,
            .detect_leaks = false,
            .sources = settings.sources,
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

} // namespace

bool row_run::passed_as_required() const
{
    return required() ? result.passed() : result.ran && !result.ended_badly();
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
    std::vector<row_run> ordered = rows_in_order(rows);
    for (const row_run& each : ordered) {
        verdict.required_rows += each.counts_as_required() ? 1 : 0;
    }

    verdict.build = find_and_build(program, settings, slot);
    if (verdict.build.what != build_result::state::ready) {
        const bool missing = verdict.build.what == build_result::state::missing;
        verdict.kind = missing ? verdict_kind::missing : verdict_kind::does_not_compile;
        verdict.verdict = missing ? "missing" : "does not compile";
        return verdict;
    }

    const judge::program_build build =
        build_of(verdict.build.executable, settings.sanitize, settings, slot);
    for (row_run& each : ordered) {
        if (verdict.hung_on.empty()) {
            each.result = judge::run_row(*each.row, build);
            if (each.result.did_not_end()) {
                verdict.hung_on = each.row->name;
            }
        } else {
            each.given_up = true;
            each.result = judge::not_run("the program did not end on the row " + verdict.hung_on);
        }
        const judge::outcome& result = each.result;
        if (!result.ran && !each.given_up) {
            ++verdict.rows_left_out;
            verdict.required_rows -= each.counts_as_required() ? 1 : 0;
            verdict.rows.push_back(std::move(each));
            continue;
        }
        if (each.counts_as_required()) {
            verdict.required_passed += each.passed_as_required() ? 1 : 0;
        }
        if (!each.required()) {
            if (each.given_up) {
                ++verdict.choices_not_run;
            } else if (!result.passed()) {
                ++verdict.choices_differing;
            }
        }
        verdict.rows.push_back(std::move(each));
    }
    decide(verdict);
    if (verdict.kind == verdict_kind::crashes && !settings.sanitize &&
        !verdict.build.compile_command.empty()) {
        verdict.crash_site = crash_site(*verdict.deciding_row()->row, program, settings, slot);
    }
    return verdict;
}

} // namespace check
