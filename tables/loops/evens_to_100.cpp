/*
 * Holds two programs to one shared line of the even numbers 2 to 100, in which the last term is
 * also followed by a comma before the newline.
 */
#include "tables/registry.hpp"

namespace {

const std::vector<tables::dialogue> rows = {
    {required,
     "fifty_evens_on_one_line",
     "",
     "2,4,6,8,10,12,14,16,18,20,"
     "22,24,26,28,30,32,34,36,38,40,"
     "42,44,46,48,50,52,54,56,58,60,"
     "62,64,66,68,70,72,74,76,78,80,"
     "82,84,86,88,90,92,94,96,98,100,\n"},
};

} // namespace

const tables::registration evens_to_100_while_table("evens_to_100_while", [] {
    return tables::rows_of("evens_to_100_while", rows);
});
const tables::registration evens_to_100_for_table("evens_to_100_for", [] {
    return tables::rows_of("evens_to_100_for", rows);
});
