// The report of a check on the terminal. For one student, that student's report; for a class,
// each student's failing programs, then the teacher's grid, so that the grid is what the
// terminal shows at the end, then a line that sums the class up.
#pragma once

#include "results/record.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>

namespace check {

// The report, every line within width; first the folders of a class that are not checked. With
// reports_folder, where each student's report went (--out), a class's report leaves out the
// students' sections and says where they are.
void print_check(std::ostream& out, const check_results& results, std::size_t width,
                 const std::optional<std::filesystem::path>& reports_folder);

} // namespace check
