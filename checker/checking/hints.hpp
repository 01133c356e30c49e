// Hints for the common faults of a first course, read from how a row's run differs: a missing
// space, a missing newline, a prompt printed too late, a void main. Each is given only where the
// difference shows the fault for certain, never on a guess.
#pragma once

#include "judge/judge.hpp"
#include "tables/registry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace check {

// Each gives its hint without the "hint: " before it, or nothing where it does not apply.

// The line of the first difference is right but for one space missing or one too many, or
// differs only in its spaces.
std::optional<std::string> space_hint(const judge::compared_texts& texts);
// The texts are the same but for a newline missing at the end, or one too many.
std::optional<std::string> final_newline_hint(const judge::compared_texts& texts);
// The texts are the same once every \r\n of the actual one is a newline.
std::optional<std::string> line_ending_hint(const judge::compared_texts& texts);
// The texts are the same but for the case of letters.
std::optional<std::string> letter_case_hint(const judge::compared_texts& texts);
// At the first difference both texts hold a number, the rest of the line the same: the same
// number with another count of digits after the point, or a whole number where the expected one
// has a fraction (41.000000 for 41.666668), as the division of two whole numbers gives.
std::optional<std::string> number_format_hint(const judge::compared_texts& texts);
// The first of the hints above that applies.
std::optional<std::string> text_hint(const judge::compared_texts& texts);

// Standard output got nothing, and standard error got what standard output should have.
std::optional<std::string> standard_error_hint(const judge::outcome& result);
// The program exited by itself with another status than 0, where 0 is expected.
std::optional<std::string> exit_status_hint(const tables::row& row, const judge::outcome& result);
// The program was stopped before it ended (a limit, a signal) with nothing on standard output,
// where something was expected: what it had not yet written out is lost when it is stopped.
std::optional<std::string> lost_output_hint(const judge::outcome& result);
// The runner waited for a step's prompt while the program waited for its answer.
std::optional<std::string> prompt_hint(const tables::row& row, const judge::outcome& result);
// What the program printed is exactly what another program of the course prints for the same
// input, as a row of that program's table has it.
std::optional<std::string> other_program_hint(const tables::row& row, const std::string& printed,
                                              const std::vector<tables::table>& tables);

// Every hint for the run of the row, each a line starting "hint: ", with no newline.
std::vector<std::string> hints_for(const tables::row& row, const judge::outcome& result,
                                   const std::vector<tables::table>& tables);

} // namespace check
