/*
 * Lists the expected dialogues of a program that splits an amount into notes, largest first, and
 * registers them with a domain of amounts to draw. A row pairs the typed input with the exact
 * output, and the malformed one adds an exit status and an error text. Drawn amounts start at 0,
 * so negative ones are covered by the fixed rows alone.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string prompt = "Enter amount: ";

// An output line is the count and then the denomination; a denomination that is not used gets no
// line. 1999 takes 3 of 500 and leaves 499, 2 of 200 leaves 99, 1 of 50 leaves 49, 2 of 20 leaves
// 9, and 5 + 2 + 2 makes the rest.
const std::vector<tables::dialogue> rows = {
    {required, "zero_prints_nothing_after_the_prompt", "0\n", prompt},
    {required, "one", "1\n", prompt + "1 1 notes\n"},
    {required, "seven", "7\n", prompt + "1 5 notes\n1 2 notes\n"},
    {required, "a_multiple_of_2000_takes_only_2000_notes", "4000\n", prompt + "2 2000 notes\n"},
    {required,
     "1999_skips_the_100_and_10_notes",
     "1999\n",
     prompt + "3 500 notes\n2 200 notes\n1 50 notes\n2 20 notes\n1 5 notes\n2 2 notes\n"},
    {required,
     "every_denomination",
     "3888\n",
     prompt + "1 2000 notes\n3 500 notes\n1 200 notes\n1 100 notes\n1 50 notes\n1 20 notes\n"
              "1 10 notes\n1 5 notes\n1 2 notes\n1 1 notes\n"},
    {required,
     "the_largest_integer",
     "2147483647\n",
     prompt + "1073741 2000 notes\n3 500 notes\n1 100 notes\n2 20 notes\n1 5 notes\n1 2 notes\n"},
    // No note fits a negative amount, which would never reach 0: the program must end all the same.
    tables::with_ending_required(
        {choice, "a_negative_amount", "-1\n", prompt + "No notes for a negative amount\n"}),
    tables::with_ending_required({choice,
                                  "the_most_negative_integer",
                                  "-2147483648\n",
                                  prompt + "No notes for a negative amount\n"}),
    {choice, "end_of_input", "", prompt},
    {choice,
     "malformed",
     "ten\n",
     prompt,
     1,
     "banknote_breakdown: invalid input 'ten': expected an integer\n"},
};

} // namespace

namespace {

// Any amount from 0 up, mostly up to 10 000.
constexpr std::int64_t worked_out[] = {1999, 3888, 4000};
constexpr tables::read amount[] = {
    {.value = {.lowest = 0, .usually_lowest = 0, .usually_highest = 10'000, .often = worked_out}}};

} // namespace

const tables::drawn_from banknote_breakdown_domain("banknote_breakdown", {.reads = amount});
const tables::registration banknote_breakdown_table("banknote_breakdown", [] {
    return tables::rows_of("banknote_breakdown", rows);
});
