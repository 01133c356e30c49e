/*
 * Expects startup_message, given no input, to print one sentence that ends in two exclamation
 * marks and no newline.
 */
#include "harness/harness.hpp"

namespace {

const std::vector<harness::dialogue> rows = {
    {required,
     "the_sentence_without_a_newline",
     "",
     "This line would be printed on screen upon executing!!"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(startup_message, Dialogue,
                         testing::ValuesIn(harness::table("startup_message", rows)),
                         harness::row_name{});
