// count_down_100_signed prints its banner line, then exactly what count_down_100_while prints.
#include "tables/registry.hpp"

namespace {

// Compared character for character, including its newline, which puts the countdown on a line of
// its own.
const std::string banner = "Name: Merolan Vost, Class: TRG4WQ\n";
// The adjacent literals join into a single line. The last term also has its comma, so the text
// ends in 1, a comma and the newline.
const std::string hundred_to_1 = "100,99,98,97,96,95,94,93,92,91,"
                                 "90,89,88,87,86,85,84,83,82,81,"
                                 "80,79,78,77,76,75,74,73,72,71,"
                                 "70,69,68,67,66,65,64,63,62,61,"
                                 "60,59,58,57,56,55,54,53,52,51,"
                                 "50,49,48,47,46,45,44,43,42,41,"
                                 "40,39,38,37,36,35,34,33,32,31,"
                                 "30,29,28,27,26,25,24,23,22,21,"
                                 "20,19,18,17,16,15,14,13,12,11,"
                                 "10,9,8,7,6,5,4,3,2,1,\n";

const std::vector<tables::dialogue> rows = {
    {required, "hundred_down_to_1_on_one_line", "", hundred_to_1},
};
// Built from the same countdown string as the row above, so a change to the sequence reaches both
// programs.
const std::vector<tables::dialogue> signed_rows = {
    {required, "banner_then_hundred_down_to_1", "", banner + hundred_to_1},
};

} // namespace

// Defined after the rows because objects at namespace scope in one file are initialised in order
// of definition.
const tables::registration count_down_100_while_table("count_down_100_while", [] {
    return tables::rows_of("count_down_100_while", rows);
});
const tables::registration count_down_100_signed_table("count_down_100_signed", [] {
    return tables::rows_of("count_down_100_signed", signed_rows);
});
