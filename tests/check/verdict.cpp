/*
 * Judges one program: it is built once, its rows run against that build, and the outcomes become
 * counts and a single verdict. check_program orders the rows, builds, and returns early when there
 * is no executable; otherwise it runs row after row until one times out and marks the rest as
 * given up. The finished rows move into the verdict, and only then does decide pick the failure
 * that names it. The strict flag, kept in checked_choices, settles whether choice rows can affect
 * that pick.
 */
#include "verdict.hpp"

#include <functional>

namespace check {

namespace {

// Pairs a row's description with the call that runs it, so that dialogues and stepwise rows share
// one list and one loop.
struct pending_row {
    row_run row;
    std::function<harness::outcome(const harness::program_build&)> run;
};

// The program's rows in the order they run: required rows first, each kind in table order.
std::vector<pending_row> rows_in_order(const harness::program_rows& rows)
{
    std::vector<pending_row> ordered;
    // Required rows go first because a hang stops all further running: a hang on a choice row then
    // cannot keep a required row from its run.
    for (const harness::pins kind : {harness::pins::required, harness::pins::choice}) {
        for (const harness::dialogue& row : rows.dialogues) {
            if (row.kind == kind) {
                // The call captures the table's row by reference, so the tables must outlive the
                // returned list.
                ordered.push_back({{.name = row.name,
                                    .kind = kind,
                                    .input = row.input,
                                    .output_path = row.output_path,
                                    .time_limit = row.time_limit},
                                   [&row](const harness::program_build& build) {
                                       return harness::run_row(row, build);
                                   }});
            }
        }
        for (const harness::stepwise& row : rows.stepwise_rows) {
            if (row.kind == kind) {
                // A stepwise row is given the default time limit, which the verdict's text quotes
                // if the row hangs.
                ordered.push_back({{.name = row.name,
                                    .kind = kind,
                                    .stepwise = true,
                                    .input = harness::typed_input(row),
                                    .time_limit = harness::run_options{}.time_limit},
                                   [&row](const harness::program_build& build) {
                                       return harness::run_row(row, build);
                                   }});
            }
        }
    }
    return ordered;
}

bool counts(const row_run& row, bool strict)
{
    return strict || row.kind == harness::pins::required;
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
        const harness::outcome& result = row.result;
        // A row fills one slot even when several fit: one that timed out and also ended by a
        // signal is a hang, not a crash.
        const row_run** slot = result.timed_out                   ? &hang
                               : result.signal != 0               ? &crash
                               : !result.sanitizer_report.empty() ? &sanitizer
                                                                  : &wrong;
        // The first failing row of each kind is kept, in running order.
        if (*slot == nullptr) {
            *slot = &row;
        }
    }
    for (const row_run* row : {hang, crash, sanitizer, wrong}) {
        if (row != nullptr) {
            // An index, unlike a pointer, still fits after the verdict and its rows are copied.
            verdict.deciding = static_cast<std::size_t>(row - verdict.rows.data());
            break;
        }
    }
    if (hang != nullptr) {
        verdict.kind = verdict_kind::hangs;
        verdict.verdict = "hangs (after " + harness::seconds(hang->time_limit) + ")";
    } else if (crash != nullptr) {
        verdict.kind = verdict_kind::crashes;
        verdict.verdict = "crashes (" + harness::signal_name(crash->result.signal) + ")";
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

// Null when no row decided the verdict; otherwise the pointer is good only while this verdict's
// rows stay in place.
const row_run* program_verdict::deciding_row() const
{
    return deciding ? &rows[*deciding] : nullptr;
}

program_verdict check_program(const std::string& program, const harness::program_rows& rows,
                              const build_settings& settings, bool strict)
{
    program_verdict verdict;
    verdict.program = program;
    verdict.checked_choices = strict;
    std::vector<pending_row> ordered = rows_in_order(rows);
    // Counted before the build, so that a program that is missing or does not compile still shows
    // its total.
    for (const pending_row& each : ordered) {
        verdict.required_rows += each.row.kind == harness::pins::required ? 1 : 0;
    }

    verdict.build = find_and_build(program, settings);
    if (verdict.build.what != build_result::state::ready) {
        const bool missing = verdict.build.what == build_result::state::missing;
        verdict.kind = missing ? verdict_kind::missing : verdict_kind::does_not_compile;
        verdict.verdict = missing ? "missing" : "does not compile";
        return verdict;
    }

    const harness::program_build build = {verdict.build.executable, settings.sanitize};
    for (pending_row& each : ordered) {
        if (verdict.hung_on.empty()) {
            each.row.result = each.run(build);
            if (each.row.result.timed_out) {
                verdict.hung_on = each.row.name;
            }
        } else {
            each.row.given_up = true;
            each.row.result =
                harness::not_run("the program did not end on the row " + verdict.hung_on);
        }
        const harness::outcome& result = each.row.result;
        const bool required = each.row.kind == harness::pins::required;
        // A row left out lowers the required total, but one given up after a hang does not: of 5
        // required rows with the first left out and the third hanging, the total is 4.
        if (!result.ran && !each.row.given_up) {
            ++verdict.rows_left_out;
            verdict.required_rows -= required ? 1 : 0;
        } else if (required) {
            verdict.required_passed += result.passed() ? 1 : 0;
        } else if (each.row.given_up) {
            ++verdict.choices_not_run;
        } else if (!result.passed()) {
            ++verdict.choices_differing;
        }
        verdict.rows.push_back(std::move(each.row));
    }
    // Must follow the loop, since decide takes addresses of elements that a later push_back could
    // move.
    decide(verdict);
    return verdict;
}

} // namespace check
