// A class's check as one web page that needs nothing beside it: no script, no file or font to
// fetch, its style inline. The grid of verdicts, coloured, with its key, each cell a link to
// where that student's program differs; then a section per student to hand back, each printed
// on a page of its own.
#pragma once

#include "results/record.hpp"

#include <string>

namespace check {

// The page, in UTF-8. Every name, and everything a program or a compiler printed, is text on
// it, never markup. With the results' strict, the open rows count, as in the terminal's report.
std::string class_page(const check_results& results);

} // namespace check
