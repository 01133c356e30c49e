/*
 * Registers one required row that expects the length line, with its newline, from a program given
 * no input.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required, "length_of_hello_world", "", "Length of string is 12\n"},
};

} // namespace

const tables::registration string_length_demo_table("string_length_demo", [] {
    return tables::rows_of("string_length_demo", rows);
});
