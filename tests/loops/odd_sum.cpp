// odd_sum_signed prints its banner line, then exactly what odd_sum_while and odd_sum_for print.
#include "harness/harness.hpp"

namespace {

// Defined before signed_rows, which copies it while the file's objects are being built in order.
const std::string banner = "Name: Merolan Vost, Class: TRG4WQ\n";
// The first n odd numbers add up to n * n; from 1 to 99 there are 50, and 50 * 50 = 2500.
const std::string sum_of_1_to_99 = "2500\n";

const std::vector<harness::dialogue> rows = {
    {required, "sum_of_the_odds_1_to_99", "", sum_of_1_to_99},
};
const std::vector<harness::dialogue> signed_rows = {
    {required, "banner_then_the_sum_of_the_odds_1_to_99", "", banner + sum_of_1_to_99},
};

} // namespace

// The while and for programs share rows; the signed one has a table of its own for the banner.
INSTANTIATE_TEST_SUITE_P(odd_sum_while, Dialogue,
                         testing::ValuesIn(harness::table("odd_sum_while", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(odd_sum_for, Dialogue,
                         testing::ValuesIn(harness::table("odd_sum_for", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(odd_sum_signed, Dialogue,
                         testing::ValuesIn(harness::table("odd_sum_signed", signed_rows)),
                         harness::row_name{});
