/*
 * Holds the expected dialogues of a menu that lists Armstrong numbers, lists primes or reverses an
 * integer, and comes back until choice 4 or the end of the input. The rows are built by a function
 * that takes the program's name, as error messages begin with it; the stepwise rows contain no
 * such message and are shared as they stand. One description of the answers to draw likewise
 * serves both program names.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

// number_tools_menu and number_tools_menu_alt are one program built twice: the same table runs
// against both.
namespace {

// No newline stands before or after this text, so the rows must supply the blank line that follows
// a reversed number, written there as two newlines.
const std::string menu = "Input which operation is to be performed\n"
                         "1 to print armstrong numbers upto N\n"
                         "2 to print prime numbers between 1 to N\n"
                         "3 to reverse an integer\n"
                         "4 to quit the program\n"
                         "Enter here: ";
const std::string abort_line = "Abort!\n";
const std::string armstrong = "Enter value of n: ";
const std::string reverse = "Enter a number: ";

// Joins the prompt and the heading, since the bound typed between them is not part of the output.
// A malformed bound stops the program before the heading, so that row spells out "Enter N: "
// itself.
std::string primes(int n)
{
    return "Enter N: Prime numbers between 1 and " + std::to_string(n) + " are: ";
}

// Builds a new list for each call, so that the two programs differ only in the name inside the
// expected errors.
std::vector<tables::dialogue> rows(const std::string& program)
{
    // The name is held by reference, which works because the lambda is called only while this
    // function runs. Only the finished strings go into the returned rows.
    const auto invalid = [&program](const std::string& answer,
                                    const std::string& expected = "an integer") {
        return program + ": invalid input '" + answer + "': expected " + expected + "\n";
    };
    // The two lists treat their bound differently: an Armstrong bound of 153 leaves 153 out and
    // 154 lists it, while a prime bound of 2 includes 2. The prime list also starts with 1. A
    // reverse keeps its low 32 bits: 1000000003 reversed is 3000000001, and less 4294967296 that
    // is -1294967295. A negative number gives 0, and final zeros vanish, so 120 becomes 21.
    return {
        {required, "exit_at_once", "4\n", menu + abort_line},
        {required,
         "other_choices_print_only_a_newline",
         "0\n5\n-1\n4\n",
         menu + "\n" + menu + "\n" + menu + "\n" + menu + abort_line},

        {required,
         "armstrong_numbers_below_1000",
         "1\n1000\n4\n",
         menu + armstrong + "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 153, 370, 371, 407, \n" + menu +
             abort_line},
        {required,
         "armstrong_numbers_below_100000",
         "1\n100000\n4\n",
         menu + armstrong +
             "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 153, 370, 371, 407, 1634, 8208, 9474, 54748, 92727, "
             "93084, \n" +
             menu + abort_line},
        {required,
         "armstrong_bound_is_not_tested",
         "1\n153\n1\n154\n4\n",
         menu + armstrong + "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, \n" + menu + armstrong +
             "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 153, \n" + menu + abort_line},
        {required,
         "armstrong_numbers_below_1_0_and_minus_5",
         "1\n1\n1\n0\n1\n-5\n4\n",
         menu + armstrong + "0, \n" + menu + armstrong + "\n" + menu + armstrong + "\n" + menu +
             abort_line},

        {required,
         "primes_up_to_20",
         "2\n20\n4\n",
         menu + primes(20) + "1, 2, 3, 5, 7, 11, 13, 17, 19, \n" + menu + abort_line},
        {required,
         "primes_up_to_1_and_2",
         "2\n1\n2\n2\n4\n",
         menu + primes(1) + "1, \n" + menu + primes(2) + "1, 2, \n" + menu + abort_line},
        {required,
         "primes_up_to_0_and_minus_7",
         "2\n0\n2\n-7\n4\n",
         menu + primes(0) + "\n" + menu + primes(-7) + "\n" + menu + abort_line},

        {required,
         "reverse",
         "3\n123\n3\n120\n3\n7\n4\n",
         menu + reverse + "Reverse of 123 is 321\n\n" + menu + reverse +
             "Reverse of 120 is 21\n\n" + menu + reverse + "Reverse of 7 is 7\n\n" + menu +
             abort_line},
        {required,
         "reverse_of_0_and_of_a_negative_number",
         "3\n0\n3\n-123\n4\n",
         menu + reverse + "Reverse of 0 is 0\n\n" + menu + reverse + "Reverse of -123 is 0\n\n" +
             menu + abort_line},
        {required,
         "reverse_beyond_the_integer_range_wraps_around",
         "3\n1000000003\n4\n",
         menu + reverse + "Reverse of 1000000003 is -1294967295\n\n" + menu + abort_line},

        // At the end of the input the menu must end, not print itself without end; that it ends as
        // on choice 4 is our choice.
        tables::with_ending_required({choice, "end_of_input_at_the_menu", "", menu + abort_line}),
        tables::with_ending_required({choice,
                                      "end_of_input_after_a_list",
                                      "2\n3\n",
                                      menu + primes(3) + "1, 2, 3, \n" + menu + abort_line}),
        tables::with_ending_required(
            {choice, "end_of_input_inside_an_entry", "3\n", menu + reverse + abort_line}),
        {choice,
         "a_malformed_choice_brings_the_menu_back",
         "abc def\n4\n",
         menu + "\n" + menu + abort_line,
         0,
         invalid("abc")},
        {choice,
         "a_malformed_bound_drops_the_entry",
         "2\nten\n4\n",
         menu + "Enter N: \n" + menu + abort_line,
         0,
         invalid("ten")},
        {choice,
         "a_number_beyond_the_integer_range_drops_the_entry",
         "3\n2147483648\n4\n",
         menu + reverse + "\n" + menu + abort_line,
         0,
         invalid("2147483648", "an integer from -2147483648 to 2147483647")},
        {choice,
         "a_malformed_answer_then_the_end_of_input",
         "1\n-",
         menu + armstrong + "\n" + menu + abort_line,
         0,
         invalid("-")},
    };
}

// Here the prime prompt and its heading are separate steps, because the program must wait for the
// bound between them. Each result is joined to the next menu, as nothing is read in between.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{menu, "1\n"},
      {armstrong, "3\n"},
      {"0, 1, 2, \n" + menu, "2\n"},
      {"Enter N: ", "5\n"},
      {"Prime numbers between 1 and 5 are: 1, 2, 3, 5, \n" + menu, "3\n"},
      {reverse, "42\n"},
      {"Reverse of 42 is 24\n\n" + menu, "4\n"}},
     abort_line},
};

} // namespace

namespace {

// Up to four entries, then the exit. Bounds up to 3000 for the Armstrong numbers and the primes,
// so that trying every divisor up to half of each number stays quick, and any bound below 0,
// which lists nothing, though mostly not below -5; any integer to reverse, a reverse beyond the
// integer range wrapping around.
constexpr std::int64_t armstrong_numbers[] = {153, 370, 371, 407, 1000};
// Because the bound itself is not tested, drawing 153, 370, 371 or 407 often checks the very case
// where that number must be missing from the list.
constexpr tables::answer armstrong_bound = {
    .highest = 3000, .usually_lowest = -5, .usually_highest = 3000, .often = armstrong_numbers};
// Unlike the Armstrong bound, this one has no favoured values.
constexpr tables::answer prime_bound = {
    .highest = 3000, .usually_lowest = -5, .usually_highest = 3000};
constexpr tables::read listing_armstrong_numbers[] = {{.value = armstrong_bound}};
constexpr tables::read listing_primes[] = {{.value = prime_bound}};
// No integer needs to be left out: negative ones give 0 and large ones wrap around, so each has a
// defined result.
constexpr tables::read reversing[] = {{.value = tables::any_integer}};
constexpr tables::entry entries[] = {
    {1, listing_armstrong_numbers}, {2, listing_primes}, {3, reversing}};
// Must not contain 1 to 4, which start an entry or end the dialogue. 0 and 5 are the nearest
// values outside that range.
constexpr std::int64_t doing_nothing[] = {0, 5, -1, tables::largest, tables::most_negative};
// Kept as one constant so that both programs are given inputs of the same form, each dialogue
// closing with choice 4.
constexpr tables::domain answers = {
    .entries = entries, .others = doing_nothing, .exit = 4, .most_entries = 4};

} // namespace

const tables::drawn_from number_tools_menu_domain("number_tools_menu", answers);
const tables::drawn_from number_tools_menu_alt_domain("number_tools_menu_alt", answers);
// The name appears twice on purpose: once for the table and once for the error messages its rows
// expect. The two must agree, or the rows with malformed input would expect the other program's
// messages.
const tables::registration number_tools_menu_table("number_tools_menu", [] {
    return tables::rows_of("number_tools_menu", rows("number_tools_menu"), step_rows);
});
const tables::registration number_tools_menu_alt_table("number_tools_menu_alt", [] {
    return tables::rows_of("number_tools_menu_alt", rows("number_tools_menu_alt"), step_rows);
});
