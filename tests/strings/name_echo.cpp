/*
 * Registers one required dialogue that types nothing and expects one fixed line.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required, "the_fixed_name", "", "name: Merolan\n"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(name_echo, Dialogue, testing::ValuesIn(harness::table("name_echo", rows)),
                         harness::row_name{});
