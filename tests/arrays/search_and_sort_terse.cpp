/*
 * Builds the Dialogue and Stepwise tests of search_and_sort_terse from the shared search rows with
 * search::sorted; its found text lacks the "in" that search_and_sort has, so the two are not
 * interchangeable.
 */
#include "arrays/search_rows.hpp"

namespace {

const std::string found = " found array at index ";
const auto rows = search::rows("search_and_sort_terse", found, search::sorted);
const auto step_rows = search::steps(found, search::sorted);

} // namespace

INSTANTIATE_TEST_SUITE_P(search_and_sort_terse, Dialogue,
                         testing::ValuesIn(harness::table("search_and_sort_terse", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(search_and_sort_terse, Stepwise,
                         testing::ValuesIn(harness::table("search_and_sort_terse", step_rows)),
                         harness::row_name{});
