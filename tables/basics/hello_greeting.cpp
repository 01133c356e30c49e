/*
 * Expects a fixed greeting from an empty input, with no newline at its end.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required, "greets_without_a_newline", "", "Hello World!"},
};

} // namespace

const tables::registration hello_greeting_table("hello_greeting", [] {
    return tables::rows_of("hello_greeting", rows);
});
