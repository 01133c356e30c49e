// The results of a check as one JSON file, written whole and read back whole: what every report
// of a class is rendered from, so that the shards of a class, each checked on a machine of its
// own, are merged into the reports of one check.
#pragma once

#include "results/record.hpp"

#include "runner/limits.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace check {

// The results as JSON. Every text is kept byte for byte: a byte that is not part of valid UTF-8
// is written as the escape of a lone low surrogate, \udc80 to \udcff, which no valid UTF-8 text
// holds, and which read_results turns back into the byte. A line of a program's output in the
// window of a difference, where such escapes (six bytes for a control byte) would take more
// than base64, is written as {"base64": "..."} instead.
std::string results_json(const check_results& results);

// Where a file of results is malformed, or names what is not there, in one line.
class results_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The row of that program and name in the tables, or nullptr.
using row_finder =
    std::function<const tables::row*(std::string_view program, std::string_view name)>;

// The most that a file of results read back may hold: the results of a check of a class of some
// fifty students who each hand in every program, or of many more who hand in a few.
inline constexpr std::size_t most_results_bytes = 64 * runner::mebibyte;

// The results that results_json wrote, each row found again by its program and name: a drawn
// row among the file's own, whose input must be the one that the file's seed draws for it, every
// other row by find. Throws
// results_error for a file that is not JSON (a name given twice in an object included), not of
// this form, holds more values than a file of most_results_bytes would, or names a row that find
// does not know, saying where (line and column) and what.
check_results read_results(std::string_view json, const row_finder& find);

} // namespace check
