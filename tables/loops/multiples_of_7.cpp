// The two print the same fifty terms; only multiples_of_7_while ends its line with a newline.
#include "tables/registry.hpp"

namespace {

// Each term is followed by a space, the last one too, so the string ends in a space after 350,
// which is 50 x 7. Trimming it would change what both programs must print.
const std::string fifty_multiples = "7 14 21 28 35 42 49 56 63 70 "
                                    "77 84 91 98 105 112 119 126 133 140 "
                                    "147 154 161 168 175 182 189 196 203 210 "
                                    "217 224 231 238 245 252 259 266 273 280 "
                                    "287 294 301 308 315 322 329 336 343 350 ";

const std::vector<tables::dialogue> while_rows = {
    {required, "fifty_multiples_then_a_newline", "", fifty_multiples + "\n"},
};
// Separate from while_rows because the output is compared as it stands: here nothing may follow
// the final space.
const std::vector<tables::dialogue> for_rows = {
    {required, "fifty_multiples_and_no_newline", "", fifty_multiples},
};

} // namespace

const tables::registration multiples_of_7_while_table("multiples_of_7_while", [] {
    return tables::rows_of("multiples_of_7_while", while_rows);
});
const tables::registration multiples_of_7_for_table("multiples_of_7_for", [] {
    return tables::rows_of("multiples_of_7_for", for_rows);
});
