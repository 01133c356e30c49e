/*
 * Registers a single table of the numbers 1 to 100 under two program names, so both programs must
 * print exactly the same line, with a comma after 100 and then a newline.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "one_to_100_on_one_line",
     "",
     "1,2,3,4,5,6,7,8,9,10,"
     "11,12,13,14,15,16,17,18,19,20,"
     "21,22,23,24,25,26,27,28,29,30,"
     "31,32,33,34,35,36,37,38,39,40,"
     "41,42,43,44,45,46,47,48,49,50,"
     "51,52,53,54,55,56,57,58,59,60,"
     "61,62,63,64,65,66,67,68,69,70,"
     "71,72,73,74,75,76,77,78,79,80,"
     "81,82,83,84,85,86,87,88,89,90,"
     "91,92,93,94,95,96,97,98,99,100,\n"},
};

} // namespace

// Both registrations use the same rows; an expectation for only one program would need a table of
// its own.
const tables::registration count_up_100_while_table("count_up_100_while", [] {
    return tables::rows_of("count_up_100_while", rows);
});
const tables::registration count_up_100_for_table("count_up_100_for", [] {
    return tables::rows_of("count_up_100_for", rows);
});
