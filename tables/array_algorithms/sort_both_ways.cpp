/*
 * Expects nine values in ascending, then descending order; the second heading follows the first
 * listing on its line, and no newline ends the output.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "prints_both_orders_under_the_same_heading",
     "",
     "The array in ascending order is\n"
     "3, 4, 21, 23, 32, 33, 39, 43, 98, The array in ascending order is\n"
     "98, 43, 39, 33, 32, 23, 21, 4, 3, "},
};

} // namespace

const tables::registration sort_both_ways_table("sort_both_ways", [] {
    return tables::rows_of("sort_both_ways", rows);
});
