/*
 * Expects a program to report the index of a searched number and then print the array in ascending
 * order, by filling the shared search cases with its wording.
 */
#include "arrays/search_rows.hpp"
#include "tables/domains.hpp"

namespace {

const std::string found = " found in array at index ";
// The sorted listing follows every completed search, found or not, but not input that ends or is
// malformed.
const auto rows = search::rows("search_and_sort", found, search::sorted);
const auto step_rows = search::steps(found, search::sorted);

} // namespace

namespace {

// Any integer, often one of the array's.
constexpr tables::read searched[] = {{.value = search::searched}};

} // namespace

const tables::drawn_from search_and_sort_domain("search_and_sort", {.reads = searched});
const tables::registration search_and_sort_table("search_and_sort", [] {
    return tables::rows_of("search_and_sort", rows, step_rows);
});
