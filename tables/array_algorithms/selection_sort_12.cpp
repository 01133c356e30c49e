/*
 * Expects selection_sort_12 to print twelve values in ascending order without any input, starting
 * with the 0.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "prints_all_12_values_sorted_the_0_among_them",
     "",
     "0, 1, 3, 11, 22, 33, 34, 41, 43, 44, 76, 91, \n"},
};

} // namespace

const tables::registration selection_sort_12_table("selection_sort_12", [] {
    return tables::rows_of("selection_sort_12", rows);
});
