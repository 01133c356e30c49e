// A JSON text read into its tree of values (json_value.hpp), strictly: UTF-8 throughout, every
// \u escape either a character, a pair of surrogates or a byte that json_value wrote so, a name
// given once in each object, and no more values or depth than its bounds allow, so that a file
// that comes from another machine cannot make its reader take much more than its size.
#pragma once

#include "results/json_value.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace check::json {

// How much a text read may hold, and the words for it in the faults past that.
struct bounds {
    std::size_t deepest;     // arrays and objects, each in the one before
    std::size_t most_values; // of every kind, in all
    std::string whole;       // what the text holds, in "more after the end of WHOLE"
    std::string most;        // what would hold the most values, in "more values than MOST hold"
};

// The one value of the text, with nothing but white space after it. Throws misplaced where it is
// not JSON (a name given twice in an object included) or goes past its bounds.
value parsed(std::string_view text, const bounds& held_to);

// Where a byte of a text is, as "line L, column C", each counted from 1.
std::string position(std::string_view text, std::size_t offset);

} // namespace check::json
