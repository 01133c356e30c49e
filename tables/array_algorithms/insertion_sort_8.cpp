/*
 * Expects insertion_sort_8 to print eight values in ascending order on one line, without any
 * input.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required, "prints_the_first_8_values_sorted", "", "3, 11, 22, 33, 34, 43, 76, 91, \n"},
};

} // namespace

const tables::registration insertion_sort_8_table("insertion_sort_8", [] {
    return tables::rows_of("insertion_sort_8", rows);
});
