// JUnit XML of a check, for a course's CI: a test suite per student and program, a test case per
// row.
#pragma once

#include "results/record.hpp"

#include <string>

namespace check {

// A failure carries its difference, a row not run is skipped, and an open row that differs fails
// only where it counts (with --strict, or its ending where that is required).
std::string junit_xml(const check_results& results);

} // namespace check
