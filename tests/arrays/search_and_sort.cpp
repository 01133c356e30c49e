/*
 * Builds the Dialogue and Stepwise tests of search_and_sort from the shared search rows, passing
 * search::sorted to both builders; found must be defined before the tables that read it.
 */
#include "arrays/search_rows.hpp"

namespace {

const std::string found = " found in array at index ";
const auto rows = search::rows("search_and_sort", found, search::sorted);
const auto step_rows = search::steps(found, search::sorted);

} // namespace

INSTANTIATE_TEST_SUITE_P(search_and_sort, Dialogue,
                         testing::ValuesIn(harness::table("search_and_sort", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(search_and_sort, Stepwise,
                         testing::ValuesIn(harness::table("search_and_sort", step_rows)),
                         harness::row_name{});
