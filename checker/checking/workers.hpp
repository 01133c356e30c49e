// The check of a class: every student's programs, checked several at once by a pool of workers,
// the programs that may take longest first.
#pragma once

#include "checking/rows.hpp"
#include "checking/students.hpp"
#include "command_line/options.hpp"
#include "results/record.hpp"

#include <filesystem>

namespace check {

// Checks the programs of each student found in the shard that the options choose: its sources
// copied and compiled into a folder of its own in compiled, its programs run as chosen.jobs
// workers at once, each worker a slot of the confined runs. The results hold the students by
// folder, then by name; the misnamed files among their verdicts.
check_results check_students(const options& chosen, const students_found& found,
                             const rows_by_program& rows, const std::filesystem::path& compiled);

} // namespace check
