/*
 * Expects nine merged values in ascending order without input, with a comma even before the
 * closing newline.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "prints_the_merged_values_and_a_newline",
     "",
     "11 ,29 ,34 ,44 ,51 ,57 ,62 ,66 ,71 ,\n"},
};

} // namespace

const tables::registration sorted_merge_demo_table("sorted_merge_demo", [] {
    return tables::rows_of("sorted_merge_demo", rows);
});
