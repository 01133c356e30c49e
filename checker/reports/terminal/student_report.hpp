// The check's report: a table with a line per program, then where each program that does not
// pass differs on the row behind its verdict, with hints for the common faults, then the ways in
// which the programs differ on the open rows (those whose case the description leaves open), a
// line each. Every line within the report's width.
#pragma once

#include "checking/verdict.hpp"
#include "results/record.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace check {

// The narrowest and the widest report; a width outside is taken as the nearer of the two.
inline constexpr std::size_t narrowest_width = 60;
inline constexpr std::size_t widest_width = 400;
// The width of a report printed where neither a terminal nor COLUMNS tells it.
inline constexpr std::size_t usual_width = 80;
// The width of the reports written to files (--out).
inline constexpr std::size_t file_width = 100;

// The width of a report printed to standard output: the terminal's, where standard output is
// one, else COLUMNS, else 80.
std::size_t report_width();

// Why the open rows count in a report, where they count: --strict was given, or the check is
// of our own programs (./check without DIR), where they count without it.
enum class open_rows_counted { with_strict, for_our_own_programs };

// The report of one folder: the table, the summary, where each failing program differs, and
// then, with list_choices, the ways in which the programs differ on the open rows (otherwise
// only their count, and how to list them). With strict, the open rows count.
void print_report(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                  std::chrono::milliseconds took, bool list_choices, std::size_t width,
                  open_rows_counted why = open_rows_counted::with_strict);

// The two parts of that report: the table and the summary; then where the programs differ.
void print_overview(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                    std::chrono::milliseconds took, bool list_choices, std::size_t width,
                    open_rows_counted why);
void print_findings(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                    bool list_choices, std::size_t width, open_rows_counted why);

// The summary of the report in a sentence: the programs checked, how long it took, how many
// pass, the required rows passed, and with strict the open rows that differ.
std::string summary_of(const std::vector<program_verdict>& verdicts, bool strict,
                       std::chrono::milliseconds took,
                       open_rows_counted why = open_rows_counted::with_strict);

// Where each program that does not pass differs, on the row behind its verdict.
void print_details(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                   std::size_t width, open_rows_counted why = open_rows_counted::with_strict);

// The ways in which the programs differ on the open rows, a line each.
void print_choices(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                   std::size_t width, open_rows_counted why = open_rows_counted::with_strict);

// The lines above a student's report that the folder itself calls for, each within the width:
// a file whose name is nearly a program's, a file that the copy of the sources left out.
void print_hints(std::ostream& out, const student_verdicts& student, std::size_t width);

} // namespace check
