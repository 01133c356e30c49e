/*
 * Applies the shared search cases to the wording "found array", without "in", again with the
 * sorted array expected after the search.
 */
#include "arrays/search_rows.hpp"

namespace {

const std::string found = " found array at index ";
const auto rows = search::rows("search_and_sort_terse", found, search::sorted);
const auto step_rows = search::steps(found, search::sorted);

} // namespace

const tables::registration search_and_sort_terse_table("search_and_sort_terse", [] {
    return tables::rows_of("search_and_sort_terse", rows, step_rows);
});
