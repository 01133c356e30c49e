/*
 * Expects nine ascending values without input, each followed by a space and a comma, the last too.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required, "prints_the_sorted_values_without_a_newline", "", "2 ,3 ,4 ,6 ,7 ,10 ,30 ,40 ,50 ,"},
};

} // namespace

const tables::registration merge_sort_demo_table("merge_sort_demo", [] {
    return tables::rows_of("merge_sort_demo", rows);
});
