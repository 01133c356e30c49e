/*
 * Takes its rows from the shared search builders, passing the program's name and the wording for a
 * hit.
 */
#include "arrays/search_rows.hpp"

namespace {

const std::string found = " found array at index ";
const auto rows = search::rows("linear_search", found, "");
const auto step_rows = search::steps(found, "");

} // namespace

const tables::registration linear_search_table("linear_search", [] {
    return tables::rows_of("linear_search", rows, step_rows);
});
