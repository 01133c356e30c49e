#include "tables/registry.hpp"

namespace {

// The 50 terms average 51, so the sum is 50 x 51 = 2550; both registered programs must print it.
const std::vector<tables::dialogue> rows = {
    {required, "sum_of_the_evens_2_to_100", "", "2550\n"},
};

} // namespace

const tables::registration even_sum_while_table("even_sum_while", [] {
    return tables::rows_of("even_sum_while", rows);
});
const tables::registration even_sum_for_table("even_sum_for",
                                              [] { return tables::rows_of("even_sum_for", rows); });
