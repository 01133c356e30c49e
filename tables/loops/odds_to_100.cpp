/*
 * Holds two programs to one shared line of the odd numbers 1 to 99, in which the last term is also
 * followed by a comma before the newline.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "fifty_odds_on_one_line",
     "",
     "1,3,5,7,9,11,13,15,17,19,"
     "21,23,25,27,29,31,33,35,37,39,"
     "41,43,45,47,49,51,53,55,57,59,"
     "61,63,65,67,69,71,73,75,77,79,"
     "81,83,85,87,89,91,93,95,97,99,\n"},
};

} // namespace

const tables::registration odds_to_100_while_table("odds_to_100_while", [] {
    return tables::rows_of("odds_to_100_while", rows);
});
const tables::registration odds_to_100_for_table("odds_to_100_for", [] {
    return tables::rows_of("odds_to_100_for", rows);
});
