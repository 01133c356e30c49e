/*
 * Holds both evens_to_100 programs to one shared row, so they must print the same bytes.
 */
#include "harness/harness.hpp"

namespace {

// Ten numbers to each piece, joined without a break; a comma follows each number, 100 included,
// before the single newline.
const std::vector<harness::dialogue> rows = {
    {required,
     "fifty_evens_on_one_line",
     "",
     "2,4,6,8,10,12,14,16,18,20,"
     "22,24,26,28,30,32,34,36,38,40,"
     "42,44,46,48,50,52,54,56,58,60,"
     "62,64,66,68,70,72,74,76,78,80,"
     "82,84,86,88,90,92,94,96,98,100,\n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(evens_to_100_while, Dialogue,
                         testing::ValuesIn(harness::table("evens_to_100_while", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(evens_to_100_for, Dialogue,
                         testing::ValuesIn(harness::table("evens_to_100_for", rows)),
                         harness::row_name{});
