/*
 * Expects hello_greeting, given no input, to print its greeting and nothing after the exclamation
 * mark.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required, "greets_without_a_newline", "", "Hello World!"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(hello_greeting, Dialogue,
                         testing::ValuesIn(harness::table("hello_greeting", rows)),
                         harness::row_name{});
