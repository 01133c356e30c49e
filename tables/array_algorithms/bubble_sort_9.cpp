/*
 * Expects bubble_sort_9 to print nine values in ascending order on one line, without any input.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required, "prints_the_first_9_values_sorted", "", "1, 3, 11, 22, 33, 34, 43, 76, 91, \n"},
};

} // namespace

const tables::registration bubble_sort_9_table("bubble_sort_9", [] {
    return tables::rows_of("bubble_sort_9", rows);
});
