/*
 * Expects a program to report the index of a searched number and then print nothing more, by
 * filling the shared search cases with this program's wording.
 */
#include "arrays/search_rows.hpp"
#include "tables/domains.hpp"

namespace {

// The spaces at both ends matter, as the text is joined directly between number and index: "3
// found array at index 0".
const std::string found = " found array at index ";
const auto rows = search::rows("linear_search", found, "");
const auto step_rows = search::steps(found, "");

} // namespace

namespace {

// Any integer, often one of the array's.
constexpr tables::read searched[] = {{.value = search::searched}};

} // namespace

const tables::drawn_from linear_search_domain("linear_search", {.reads = searched});
const tables::registration linear_search_table("linear_search", [] {
    return tables::rows_of("linear_search", rows, step_rows);
});
