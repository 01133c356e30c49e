#include "verdict.hpp"

namespace check {

namespace {

// The program's rows in the order they run: required rows first, each in table order.
std::vector<row_run> rows_in_order(const std::vector<const tables::row*>& rows)
{
    std::vector<row_run> ordered;
    for (const bool required : {true, false}) {
        for (const tables::row* row : rows) {
            if (row->kind.is_required() == required) {
                ordered.push_back({.row = row});
            }
        }
    }
    return ordered;
}

bool counts(const row_run& row, bool strict)
{
    return strict || row.required();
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
        if (!counts(row, verdict.checked_choices) || row.result.passed() || !row.result.ran) {
            continue;
        }
        const judge::outcome& result = row.result;
        const row_run** slot = result.timed_out                   ? &hang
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

} // namespace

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
        verdict.required_rows += each.required() ? 1 : 0;
    }

    verdict.build = find_and_build(program, settings, slot);
    if (verdict.build.what != build_result::state::ready) {
        const bool missing = verdict.build.what == build_result::state::missing;
        verdict.kind = missing ? verdict_kind::missing : verdict_kind::does_not_compile;
        verdict.verdict = missing ? "missing" : "does not compile";
        return verdict;
    }

    const judge::program_build build = {
        .executable = verdict.build.executable,
        .sanitized = settings.sanitize,
        .detect_leaks = false,
        .confined_slot = settings.confined ? std::optional<int>(slot) : std::nullopt};
    for (row_run& each : ordered) {
        if (verdict.hung_on.empty()) {
            each.result = judge::run_row(*each.row, build);
            if (each.result.timed_out) {
                verdict.hung_on = each.row->name;
            }
        } else {
            each.given_up = true;
            each.result = judge::not_run("the program did not end on the row " + verdict.hung_on);
        }
        const judge::outcome& result = each.result;
        const bool required = each.required();
        if (!result.ran && !each.given_up) {
            ++verdict.rows_left_out;
            verdict.required_rows -= required ? 1 : 0;
        } else if (required) {
            verdict.required_passed += result.passed() ? 1 : 0;
        } else if (each.given_up) {
            ++verdict.choices_not_run;
        } else if (!result.passed()) {
            ++verdict.choices_differing;
        }
        verdict.rows.push_back(std::move(each));
    }
    decide(verdict);
    return verdict;
}

} // namespace check
