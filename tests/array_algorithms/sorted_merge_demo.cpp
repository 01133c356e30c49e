/*
 * Expects sorted_merge_demo, given no input, to print nine ascending values, each followed by a
 * space and comma, then a newline.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required,
     "prints_the_merged_values_and_a_newline",
     "",
     "11 ,29 ,34 ,44 ,51 ,57 ,62 ,66 ,71 ,\n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(sorted_merge_demo, Dialogue,
                         testing::ValuesIn(harness::table("sorted_merge_demo", rows)),
                         harness::row_name{});
