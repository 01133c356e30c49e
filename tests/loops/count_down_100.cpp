// count_down_100_signed prints its banner line, then exactly what count_down_100_while prints.
#include "harness/harness.hpp"

namespace {

// Ends with its own newline, so that the countdown can be appended as it is. It must stay above
// signed_rows: objects at namespace scope in one file are built in the order they are defined.
const std::string banner = "Name: Merolan Vost, Class: TRG4WQ\n";
// The pieces join into one line, ten numbers to a piece. A comma follows every number, the last
// one too, so the text ends "2,1,\n".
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

// The input is empty: the program meets the end of input at once if it reads.
const std::vector<harness::dialogue> rows = {
    {required, "hundred_down_to_1_on_one_line", "", hundred_to_1},
};
const std::vector<harness::dialogue> signed_rows = {
    {required, "banner_then_hundred_down_to_1", "", banner + hundred_to_1},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(count_down_100_while, Dialogue,
                         testing::ValuesIn(harness::table("count_down_100_while", rows)),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(count_down_100_signed, Dialogue,
                         testing::ValuesIn(harness::table("count_down_100_signed", signed_rows)),
                         harness::row_name{});
