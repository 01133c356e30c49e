// The check's report: a table with a line per program, then where each program that does not
// pass differs on the row behind its verdict, then the differences from our choices, a line each.
#pragma once

#include "verdict.hpp"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <vector>

namespace check {

void print_report(std::ostream& out, const std::vector<program_verdict>& verdicts, bool strict,
                  std::chrono::milliseconds took);

// A line per program for a gradebook: program, verdict, required rows passed, their number,
// choices differing. Returns false when the file cannot be written.
std::string csv(const std::vector<program_verdict>& verdicts);

// Whether the check passes: every required row of every program (with strict, every row).
bool all_pass(const std::vector<program_verdict>& verdicts);

} // namespace check
