/*
 * Expects selection_sort_12, given no input, to print twelve ascending values on one line,
 * starting with 0 and ending with 91.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required,
     "prints_all_12_values_sorted_the_0_among_them",
     "",
     "0, 1, 3, 11, 22, 33, 34, 41, 43, 44, 76, 91, \n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(selection_sort_12, Dialogue,
                         testing::ValuesIn(harness::table("selection_sort_12", rows)),
                         harness::row_name{});
