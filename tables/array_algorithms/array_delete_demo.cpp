/*
 * Expects one run of array_delete_demo without input: the heading, then the five values left after
 * the deletion.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "prints_the_array_without_its_third_value",
     "",
     "Array after deletion is: \n1, 22, 65, 22, 54, \n"},
};

} // namespace

const tables::registration array_delete_demo_table("array_delete_demo", [] {
    return tables::rows_of("array_delete_demo", rows);
});
