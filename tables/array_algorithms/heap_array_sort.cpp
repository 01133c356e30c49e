#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string length = "Enter length of array: ";
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "heap_array_sort: invalid input '" + answer + "': expected " + expected + "\n";
}
const std::string no_block = "Out of memory\n";

std::string prompts(int last)
{
    return tables::numbered("input value ", 1, last, ": ");
}

// The two listings; the second ends without a newline.
std::string listings(const std::string& entered, const std::string& sorted)
{
    return "Entered array is\n" + entered + "\nArray after sorting is\n" + sorted;
}

const std::vector<tables::dialogue> rows = {
    {required,
     "sorts_ascending",
     "4\n5\n-2\n9\n0\n",
     length + prompts(4) + listings("5, -2, 9, 0, ", "-2, 0, 5, 9, ")},
    {required, "one_value", "1\n7\n", length + prompts(1) + listings("7, ", "7, ")},
    {required,
     "duplicates",
     "4\n3 1 3 1\n",
     length + prompts(4) + listings("3, 1, 3, 1, ", "1, 1, 3, 3, ")},
    {required,
     "descending_values",
     "3 9 8 7",
     length + prompts(3) + listings("9, 8, 7, ", "7, 8, 9, ")},
    {required,
     "extremes_compare_as_signed",
     "5\n2147483647 -2147483648 0 -1 1\n",
     length + prompts(5) +
         listings("2147483647, -2147483648, 0, -1, 1, ", "-2147483648, -1, 0, 1, 2147483647, ")},

    {required, "length_0_is_no_failure", "0\n", length + listings("", "")},
    {required,
     "a_negative_length_gets_no_block_and_reads_nothing",
     "-3\n1 2 3\n",
     length + no_block + listings("", "")},
    {required,
     "the_most_negative_length_gets_no_block",
     "-2147483648\n",
     length + no_block + listings("", "")},
    // 8 GB asked for under a limit of 256 MiB: no value is asked for or listed. The program
    // must neither read into nor print from the block that it does not have, so how it ends is
    // required; that it goes on with an empty array is our choice.
    {.kind = choice,
     .name = "a_length_whose_block_cannot_be_had",
     .input = "2000000000\n1 2 3\n",
     .output = length + no_block + listings("", ""),
     .memory_limit = 256 * 1024 * 1024,
     .ending_required = true},

    {choice, "end_of_input_at_the_length", "", length},
    {choice, "end_of_input_among_the_values", "3\n1\n2\n", length + prompts(3)},
    {choice, "a_malformed_length_ends_with_status_1", "four\n", length, 1, invalid("four")},
    // Not wrapped to a length of 1.
    {choice,
     "a_length_beyond_32_bits_ends_with_status_1",
     "4294967297\n1\n",
     length,
     1,
     invalid("4294967297", "an integer from -2147483648 to 2147483647")},
    {choice,
     "a_malformed_value_ends_with_status_1",
     "3\n1\nx 2\n",
     length + prompts(2),
     1,
     invalid("x")},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{length, "2\n"}, {"input value 1: ", "4\n"}, {"input value 2: ", "3\n"}},
     listings("4, 3, ", "3, 4, ")},
};

} // namespace

namespace {

// Lengths of up to 60, and 0 and below, for which no value is read; any values, often repeated.
constexpr std::int64_t least_length[] = {tables::most_negative};
constexpr tables::answer drawn_length = {
    .lowest = -3, .highest = 60, .often = least_length, .counts = true};
constexpr tables::answer value = {.related = tables::relation::repeats, .group = 1};
constexpr tables::read length_and_values[] = {{.value = drawn_length},
                                              {.value = value, .counted = true}};

} // namespace

const tables::drawn_from heap_array_sort_domain("heap_array_sort", {.reads = length_and_values});
const tables::registration heap_array_sort_table("heap_array_sort", [] {
    return tables::rows_of("heap_array_sort", rows, step_rows);
});
