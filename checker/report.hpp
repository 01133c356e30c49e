// The check's report: a table with a line per program, then where each program that does not
// pass differs on the row behind its verdict, then the differences from our choices, a line each.
#pragma once

#include "verdict.hpp"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <vector>

namespace check {

// The report of one folder: the table, the summary, where each failing program differs, and
// then, with list_choices, the ways in which the programs differ from our choices (otherwise
// only their count, and how to list them).
void print_report(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                  std::chrono::milliseconds took, bool list_choices);

// Where each program that does not pass differs, on the row behind its verdict.
void print_details(std::ostream& out, const std::vector<program_verdict>& verdicts);

// The ways in which the programs differ from our choices, a line each.
void print_choices(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict);

// Whether the check passes: every required row of every program (with strict, every row).
bool all_pass(const std::vector<program_verdict>& verdicts);

} // namespace check
