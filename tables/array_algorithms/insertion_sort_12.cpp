/*
 * Expects insertion_sort_12 to print twelve values in ascending order without any input, keeping
 * both copies of 33.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "prints_all_12_values_sorted_33_twice",
     "",
     "1, 2, 3, 11, 22, 30, 33, 33, 34, 43, 76, 91, \n"},
};

} // namespace

const tables::registration insertion_sort_12_table("insertion_sort_12", [] {
    return tables::rows_of("insertion_sort_12", rows);
});
