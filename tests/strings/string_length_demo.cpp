/*
 * Registers one required dialogue that types nothing and expects a single line giving the length
 * 12.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required, "length_of_hello_world", "", "Length of string is 12\n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(string_length_demo, Dialogue,
                         testing::ValuesIn(harness::table("string_length_demo", rows)),
                         harness::row_name{});
