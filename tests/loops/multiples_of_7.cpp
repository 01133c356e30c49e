// The two print the same fifty terms; only multiples_of_7_while ends its line with a newline.
#include "harness/harness.hpp"

namespace {

// From 7 * 1 to 7 * 50 = 350, ten terms to a piece. A space follows every term, the last one too,
// and the newline is left to the rows.
const std::string fifty_multiples = "7 14 21 28 35 42 49 56 63 70 "
                                    "77 84 91 98 105 112 119 126 133 140 "
                                    "147 154 161 168 175 182 189 196 203 210 "
                                    "217 224 231 238 245 252 259 266 273 280 "
                                    "287 294 301 308 315 322 329 336 343 350 ";

const std::vector<harness::dialogue> while_rows = {
    {required, "fifty_multiples_then_a_newline", "", fifty_multiples + "\n"},
};
// Output is compared byte for byte, so a newline after the last space would fail this row, just as
// a missing one fails the row above.
const std::vector<harness::dialogue> for_rows = {
    {required, "fifty_multiples_and_no_newline", "", fifty_multiples},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(multiples_of_7_while, Dialogue,
                         testing::ValuesIn(harness::table("multiples_of_7_while", while_rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(multiples_of_7_for, Dialogue,
                         testing::ValuesIn(harness::table("multiples_of_7_for", for_rows)),
                         harness::row_name{});
