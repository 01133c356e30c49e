/*
 * Registers one required row: given no input, the program must print the fixed name line.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required, "the_fixed_name", "", "name: Merolan\n"},
};

} // namespace

const tables::registration name_echo_table("name_echo",
                                           [] { return tables::rows_of("name_echo", rows); });
