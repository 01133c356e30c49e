/*
 * Holds both even_sum programs to one shared table: no input, and the sum as the whole output.
 */
#include "harness/harness.hpp"

namespace {

// 2 + 4 + ... + 100 = 2 * (50 * 51 / 2) = 2550.
const std::vector<harness::dialogue> rows = {
    {required, "sum_of_the_evens_2_to_100", "", "2550\n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(even_sum_while, Dialogue,
                         testing::ValuesIn(harness::table("even_sum_while", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(even_sum_for, Dialogue,
                         testing::ValuesIn(harness::table("even_sum_for", rows)),
                         harness::row_name{});
