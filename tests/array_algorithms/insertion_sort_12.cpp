/*
 * Expects insertion_sort_12, given no input, to print twelve ascending values on one line, keeping
 * both copies of 33.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required,
     "prints_all_12_values_sorted_33_twice",
     "",
     "1, 2, 3, 11, 22, 30, 33, 33, 34, 43, 76, 91, \n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(insertion_sort_12, Dialogue,
                         testing::ValuesIn(harness::table("insertion_sort_12", rows)),
                         harness::row_name{});
