/*
 * Builds the Dialogue and Stepwise tests of linear_search from the shared search rows; found must
 * stay defined before both tables, which read it while they are initialized.
 */
#include "arrays/search_rows.hpp"

namespace {

const std::string found = " found array at index ";
const auto rows = search::rows("linear_search", found, "");
const auto step_rows = search::steps(found, "");

} // namespace

INSTANTIATE_TEST_SUITE_P(linear_search, Dialogue,
                         testing::ValuesIn(harness::table("linear_search", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(linear_search, Stepwise,
                         testing::ValuesIn(harness::table("linear_search", step_rows)),
                         harness::row_name{});
