/*
 * Applies the shared search cases to the wording "found in array", with the sorted array expected
 * after every completed search.
 */
#include "arrays/search_rows.hpp"

namespace {

const std::string found = " found in array at index ";
const auto rows = search::rows("search_and_sort", found, search::sorted);
const auto step_rows = search::steps(found, search::sorted);

} // namespace

const tables::registration search_and_sort_table("search_and_sort", [] {
    return tables::rows_of("search_and_sort", rows, step_rows);
});
