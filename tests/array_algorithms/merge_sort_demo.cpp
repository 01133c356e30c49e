/*
 * Expects merge_sort_demo, given no input, to print nine ascending values, each followed by a
 * space and a comma.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required, "prints_the_sorted_values_without_a_newline", "", "2 ,3 ,4 ,6 ,7 ,10 ,30 ,40 ,50 ,"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(merge_sort_demo, Dialogue,
                         testing::ValuesIn(harness::table("merge_sort_demo", rows)),
                         harness::row_name{});
