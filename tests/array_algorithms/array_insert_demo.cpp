/*
 * Expects array_insert_demo, given no input, to print its heading and then seven values, with 25
 * between 22 and 33.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required,
     "prints_25_in_third_place",
     "",
     "Array after deletion is: \n1, 22, 25, 33, 65, 22, 54, \n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(array_insert_demo, Dialogue,
                         testing::ValuesIn(harness::table("array_insert_demo", rows)),
                         harness::row_name{});
