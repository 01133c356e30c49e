/*
 * Expects one run of array_insert_demo without input: seven values with 25 third, under a heading
 * that says deletion.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "prints_25_in_third_place",
     "",
     "Array after deletion is: \n1, 22, 25, 33, 65, 22, 54, \n"},
};

} // namespace

const tables::registration array_insert_demo_table("array_insert_demo", [] {
    return tables::rows_of("array_insert_demo", rows);
});
