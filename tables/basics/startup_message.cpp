/*
 * Registers a table of one row: given empty input, the program must print one sentence with no
 * final newline.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "the_sentence_without_a_newline",
     "",
     "This line would be printed on screen upon executing!!"},
};

} // namespace

const tables::registration startup_message_table("startup_message", [] {
    return tables::rows_of("startup_message", rows);
});
