/*
 * Expects array_delete_demo, given no input, to print its heading and then five values, each
 * followed by a comma and space.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required,
     "prints_the_array_without_its_third_value",
     "",
     "Array after deletion is: \n1, 22, 65, 22, 54, \n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(array_delete_demo, Dialogue,
                         testing::ValuesIn(harness::table("array_delete_demo", rows)),
                         harness::row_name{});
