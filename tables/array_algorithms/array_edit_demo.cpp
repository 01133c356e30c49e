/*
 * Holds the expected dialogues for a program that reads five integers, inserts 15 in second place,
 * deletes it again and reverses the array. Small helpers build the prompts, listings and error
 * text, so that a row states only its input and the values that differ. The rows marked choice
 * cover input that ends early or cannot be used. The two objects at the end hand the drawn input
 * and both tables over under one program name, which has to be the same in each place.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "array_edit_demo: invalid input '" + answer + "': expected " + expected + "\n";
}

std::string prompts(int last)
{
    // The text stops at the prompt for last, so prompts(3) is what has been printed when the third
    // answer fails or is missing.
    return tables::numbered("Input element ", 1, last, ": ");
}

// The four listings after the five answers; the deletion takes back the insertion, so the third
// listing is the first again.
std::string listings(const std::string& read, const std::string& inserted,
                     const std::string& reversed)
{
    // The first newline ends the line of the fifth prompt, since typed answers are no part of the
    // output. Each list passed in brings its own ", " after the last value too.
    return "\nInput array is \n" + read + "\n\nArray after inserting an element is \n" + inserted +
           "\n\nArray after deletion of an element is \n" + read +
           "\n\nArray after reversing is \n" + reversed + "\n";
}

const std::vector<tables::dialogue> rows = {
    {required,
     "inserts_deletes_and_reverses",
     "10\n20\n30\n40\n50\n",
     prompts(5) +
         listings("10, 20, 30, 40, 50, ", "10, 15, 20, 30, 40, 50, ", "50, 40, 30, 20, 10, ")},
    {required,
     "equal_answers_get_15_once_in_second_place",
     "7 7 7 7 7\n",
     prompts(5) + listings("7, 7, 7, 7, 7, ", "7, 15, 7, 7, 7, 7, ", "7, 7, 7, 7, 7, ")},
    // A typed 15 stays: the deletion goes by position, not by value.
    {required,
     "negative_extreme_and_15_answers",
     "-2147483648 -1 0 15 2147483647\n",
     prompts(5) + listings("-2147483648, -1, 0, 15, 2147483647, ",
                           "-2147483648, 15, -1, 0, 15, 2147483647, ",
                           "2147483647, 15, 0, -1, -2147483648, ")},
    {required,
     "answers_beyond_the_fifth_stay_unread",
     "1 2 3 4 5 6 x\n",
     prompts(5) + listings("1, 2, 3, 4, 5, ", "1, 15, 2, 3, 4, 5, ", "5, 4, 3, 2, 1, ")},

    {choice, "end_of_input_at_once", "", prompts(1)},
    {choice, "end_of_input_after_three_answers", "1\n2\n3\n", prompts(4)},
    {choice,
     "a_malformed_answer_ends_with_status_1",
     "1\n2\nthree\n4\n5\n",
     prompts(3),
     1,
     invalid("three")},
    {choice,
     "an_answer_beyond_32_bits_ends_with_status_1",
     "1 2 3 4 2147483648\n",
     prompts(5),
     1,
     invalid("2147483648", "an integer from -2147483648 to 2147483647")},
};

// The prompts belong to the steps here, so the closing text starts with the listings and must not
// repeat prompts(5).
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{"Input element 1: ", "-5\n"},
      {"Input element 2: ", "6\n"},
      {"Input element 3: ", "7\n"},
      {"Input element 4: ", "8\n"},
      {"Input element 5: ", "9\n"}},
     listings("-5, 6, 7, 8, 9, ", "-5, 15, 6, 7, 8, 9, ", "9, 8, 7, 6, -5, ")},
};

} // namespace

namespace {

// Any five integers.
constexpr tables::read five_integers[] = {tables::times(tables::any_integer, 5)};

} // namespace

const tables::drawn_from array_edit_demo_domain("array_edit_demo", {.reads = five_integers});
const tables::registration array_edit_demo_table("array_edit_demo", [] {
    return tables::rows_of("array_edit_demo", rows, step_rows);
});
