// odd_sum_signed prints its banner line, then exactly what odd_sum_while and odd_sum_for print.
#include "tables/registry.hpp"

namespace {

const std::string banner = "Name: Merolan Vost, Class: TRG4WQ\n";
// The first 50 odd numbers add up to 50 x 50 = 2500.
const std::string sum_of_1_to_99 = "2500\n";

const std::vector<tables::dialogue> rows = {
    {required, "sum_of_the_odds_1_to_99", "", sum_of_1_to_99},
};
// The banner carries its own newline, so the sum follows on the second line.
const std::vector<tables::dialogue> signed_rows = {
    {required, "banner_then_the_sum_of_the_odds_1_to_99", "", banner + sum_of_1_to_99},
};

} // namespace

// The two programs without a banner share one table; the signed one needs its own because its
// output starts differently.
const tables::registration odd_sum_while_table("odd_sum_while", [] {
    return tables::rows_of("odd_sum_while", rows);
});
const tables::registration odd_sum_for_table("odd_sum_for",
                                             [] { return tables::rows_of("odd_sum_for", rows); });
const tables::registration odd_sum_signed_table("odd_sum_signed", [] {
    return tables::rows_of("odd_sum_signed", signed_rows);
});
