/*
 * Expects bubble_sort_8, given no input, to print eight ascending values, the last also followed
 * by a comma.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required, "prints_the_first_8_values_sorted", "", "3, 11, 22, 33, 34, 43, 76, 91, \n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(bubble_sort_8, Dialogue,
                         testing::ValuesIn(harness::table("bubble_sort_8", rows)),
                         harness::row_name{});
