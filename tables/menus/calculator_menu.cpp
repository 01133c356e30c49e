/*
 * Holds the expected dialogues of a calculator that shows its menu again after each operation
 * until choice 7 or the end of the input. A row pairs everything typed with everything printed,
 * joined from the prompt strings in the order the program prints them; a stepwise row cuts the
 * same exchange at the points where the program waits. The answer descriptions further down say
 * which inputs may be drawn for the same menu. Two objects at the end hand both parts over under
 * one program name, so a new operation needs a row and an entry.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The newline at the start belongs to the menu, so a result that ends its own line is followed by
// a blank one. There is none after the last prompt: typed answers are not part of the expected
// output, so whatever comes next follows "Enter here: " directly.
const std::string menu = "\nWhich operation do you want to carry out?\n"
                         "Enter 1 for addition\n"
                         " 2 for subtraction\n"
                         " 3 for multiplication\n"
                         " 4 for division\n"
                         " 5 for average\n"
                         " 6 for percentage \n"
                         "7 to exit\n"
                         "Enter here: ";
// Printed on choice 7 and also when the input ends, even in the middle of an entry, where it
// follows the pending prompt on the same line.
const std::string abort_line = "Abort!\n";
const std::string add = "How many Numbers to add?\nEnter Here :";
const std::string subtract = "How many Numbers to subtract?\nEnter Here :";
const std::string multiply = "How many Numbers to take product of?\nEnter Here :";
const std::string average = "How many Numbers to average?\nEnter Here :";
// Two prompts in one string, because the dividend typed between them does not show in the output.
// A row that stops at the divisor still expects both, as the second is printed before its answer
// is missed.
const std::string divide = "Enter dividend: Enter divisor: ";
const std::string percentage = "Enter number and what percentage of it is to be calculated.\n"
                               "Enter number: Enter what percentage of it is to be calculated: ";
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    // Rows give this text as their errors field, apart from the output. Only the word that could
    // not be read is quoted: for "abc def" it is "abc", and the one message shows that the rest of
    // that line is dropped.
    return "calculator_menu: invalid input '" + answer + "': expected " + expected + "\n";
}

// The last argument is the last prompt printed, not the count typed. With a count of 3 and a
// malformed second number, prompts 1 and 2 appear, so the row uses numbers(1, 2).
std::string numbers(int first, int last)
{
    return tables::numbered("Enter number ", first, last, ": ");
}

// Fields without names are kind, name, input, output, status and errors. Several results depend on
// how numbers are read: a subtraction takes number 1 as an integer, so "2.5" gives 2 and leaves
// ".5" as the next answer, and with 4 after it the result is 2 - 0.5 - 4 = -2.5. With a count of 1
// the ".5" goes to the menu instead and is reported as malformed. Single precision matters too:
// 16777216 + 1 stays 16777216. The strings joined here must be defined above, as they are
// initialized in order of definition.
const std::vector<tables::dialogue> rows = {
    {required, "exit_at_once", "7\n", menu + abort_line},
    {required,
     "other_choices_print_only_a_newline",
     "0\n8\n-1\n7\n",
     menu + "\n" + menu + "\n" + menu + "\n" + menu + abort_line},

    {required,
     "addition",
     "1\n3\n1\n2\n4\n7\n",
     menu + add + numbers(1, 3) + "sum is 7.000000\n" + menu + abort_line},
    {required,
     "addition_is_single_precision",
     "1\n2\n16777216\n1\n7\n",
     menu + add + numbers(1, 2) + "sum is 16777216.000000\n" + menu + abort_line},
    {required,
     "addition_answers_on_one_line",
     "1 3 0.5 0.25 -2 7\n",
     menu + add + numbers(1, 3) + "sum is -1.250000\n" + menu + abort_line},
    {required,
     "addition_of_no_numbers",
     "1\n0\n7\n",
     menu + add + "sum is 0.000000\n" + menu + abort_line},
    {required,
     "addition_of_a_negative_count",
     "1\n-3\n7\n",
     menu + add + "sum is 0.000000\n" + menu + abort_line},

    {required,
     "subtraction",
     "2\n3\n10\n2.5\n1\n7\n",
     menu + subtract + numbers(1, 3) + "Result after subtracting is 6.500000.\n" + menu +
         abort_line},
    {required,
     "subtraction_count_0_still_reads_number_1",
     "2\n0\n5\n7\n",
     menu + subtract + numbers(1, 1) + "Result after subtracting is 5.000000.\n" + menu +
         abort_line},
    {required,
     "subtraction_count_1",
     "2\n1\n-5\n7\n",
     menu + subtract + numbers(1, 1) + "Result after subtracting is -5.000000.\n" + menu +
         abort_line},
    {required,
     "subtraction_number_1_is_an_integer",
     "2\n3\n2.5\n4\n7\n",
     menu + subtract + numbers(1, 3) + "Result after subtracting is -2.500000.\n" + menu +
         abort_line},
    {choice,
     "subtraction_leftover_reaches_the_menu",
     "2\n1\n2.5\n7\n",
     menu + subtract + numbers(1, 1) + "Result after subtracting is 2.000000.\n" + menu + "\n" +
         menu + abort_line,
     0,
     invalid(".5")},

    {required,
     "multiplication",
     "3\n3\n1.5\n2\n-4\n7\n",
     menu + multiply + numbers(1, 3) + "Product is -12.000000.\n" + menu + abort_line},
    {required,
     "multiplication_of_no_numbers",
     "3\n0\n7\n",
     menu + multiply + "Product is 1.000000.\n" + menu + abort_line},

    {required,
     "division",
     "4\n7\n2\n4\n-7\n2\n4\n7\n-2\n7\n",
     menu + divide + "Quotient is 3 and remainder is 1\n\n" + menu + divide +
         "Quotient is -3 and remainder is -1\n\n" + menu + divide +
         "Quotient is -3 and remainder is 1\n\n" + menu + abort_line},
    // A division without a result must not make the program fail: how it ends is required, what
    // it prints our choice.
    tables::with_ending_required(
        {choice,
         "division_by_zero",
         "4\n7\n0\n7\n",
         menu + divide + "Division by 0 is not possible\n\n" + menu + abort_line}),
    tables::with_ending_required(
        {choice,
         "division_of_the_most_negative_integer_by_minus_1",
         "4\n-2147483648\n-1\n7\n",
         menu + divide + "Quotient of -2147483648 by -1 is beyond the integer range\n\n" + menu +
             abort_line}),
    {required,
     "division_of_the_most_negative_integer_by_1",
     "4\n-2147483648\n1\n7\n",
     menu + divide + "Quotient is -2147483648 and remainder is 0\n\n" + menu + abort_line},

    {required,
     "average",
     "5\n3\n1\n2\n4\n7\n",
     menu + average + numbers(1, 3) + "Average is 2.333333\n" + menu + abort_line},
    {required,
     "average_is_a_single_precision_quotient",
     "5\n6\n50\n50\n50\n50\n50\n0\n7\n",
     menu + average + numbers(1, 6) + "Average is 41.666668\n" + menu + abort_line},
    {required,
     "average_of_no_numbers_is_not_a_number",
     "5\n0\n7\n",
     menu + average + "Average is " + tables::printed_zero_by_zero() + "\n" + menu + abort_line},
    {required,
     "average_of_a_negative_count_is_negative_zero",
     "5\n-2\n7\n",
     menu + average + "Average is -0.000000\n" + menu + abort_line},

    {required,
     "percentage",
     "6\n200\n15\n7\n",
     menu + percentage + "15.000000 percentage of 200.000000 is 30.000000\n" + menu + abort_line},

    {required,
     "each_entry_starts_afresh",
     "1\n2\n3\n4\n1\n1\n10\n3\n1\n2\n3\n1\n5\n7\n",
     menu + add + numbers(1, 2) + "sum is 7.000000\n" + menu + add + numbers(1, 1) +
         "sum is 10.000000\n" + menu + multiply + numbers(1, 1) + "Product is 2.000000.\n" + menu +
         multiply + numbers(1, 1) + "Product is 5.000000.\n" + menu + abort_line},

    // At the end of the input there is no choice to act on: the menu must end and not print itself
    // without end. That it ends as on choice 7 is our choice.
    tables::with_ending_required({choice, "end_of_input_at_the_menu", "", menu + abort_line}),
    tables::with_ending_required(
        {choice,
         "end_of_input_after_an_entry",
         "1\n1\n2\n",
         menu + add + numbers(1, 1) + "sum is 2.000000\n" + menu + abort_line}),
    tables::with_ending_required({choice,
                                  "end_of_input_inside_an_entry",
                                  "1\n3\n1\n",
                                  menu + add + numbers(1, 2) + abort_line}),
    tables::with_ending_required(
        {choice, "end_of_input_at_the_divisor", "4\n9", menu + divide + abort_line}),

    {choice,
     "a_malformed_choice_brings_the_menu_back",
     "abc def\n7\n",
     menu + "\n" + menu + abort_line,
     0,
     invalid("abc")},
    {choice,
     "a_lone_sign_is_malformed",
     "-\n7\n",
     menu + "\n" + menu + abort_line,
     0,
     invalid("-")},
    {choice,
     "a_choice_beyond_the_integer_range",
     "99999999999\n7\n",
     menu + "\n" + menu + abort_line,
     0,
     invalid("99999999999", "an integer from -2147483648 to 2147483647")},
    {choice,
     "a_malformed_number_drops_the_entry",
     "1\n3\n1\nten 20\n7\n",
     menu + add + numbers(1, 2) + "\n" + menu + abort_line,
     0,
     invalid("ten", "a real number")},
    {choice,
     "a_real_beyond_single_precision_drops_the_entry",
     "3\n1\n1e39\n7\n",
     menu + multiply + numbers(1, 1) + "\n" + menu + abort_line,
     0,
     invalid("1e39", "a real number from -3.4028235e+38 to 3.4028235e+38")},
    {choice,
     "a_malformed_count_drops_the_entry",
     "5\nx\n7\n",
     menu + average + "\n" + menu + abort_line,
     0,
     invalid("x")},
    {choice,
     "a_malformed_answer_then_the_end_of_input",
     "2\n2\n1\n?",
     menu + subtract + numbers(1, 2) + "\n" + menu + abort_line,
     0,
     invalid("?", "a real number")},
    // A menu cannot go on without its input: no exit entry, status 1.
    {.kind = choice,
     .name = "standard_input_is_a_directory",
     .input = "",
     .output = menu,
     .status = 1,
     .errors = "calculator_menu: read error: Is a directory\n",
     .input_path = "/"},
};

// Each step holds the text that must appear and then the answer typed. A result is joined to the
// menu after it, since the program reads nothing between the two. Both rows that use this list
// thus expect the same text, with and without the pipe.
const std::vector<tables::step> three_entries = {
    {menu, "1\n"},
    {add, "2\n"},
    {"Enter number 1: ", "1.5\n"},
    {"Enter number 2: ", "2\n"},
    {"sum is 3.500000\n" + menu, "4\n"},
    {"Enter dividend: ", "9\n"},
    {"Enter divisor: ", "4\n"},
    {"Quotient is 2 and remainder is 1\n\n" + menu, "6\n"},
    {"Enter number and what percentage of it is to be calculated.\nEnter number: ", "50\n"},
    {"Enter what percentage of it is to be calculated: ", "10\n"},
    {"10.000000 percentage of 50.000000 is 5.000000\n" + menu, "7\n"},
};

// The last string of a row is what remains to be printed after the final answer. In the leftover
// row the result is 2 - 0.5 - 1 = 0.5, which also proves that the ".5" was used as number 2.
const std::vector<tables::stepwise> step_rows = {
    {required, "every_prompt_is_visible_before_its_answer", three_entries, abort_line},
    {.kind = choice,
     .name = "every_prompt_is_visible_through_a_pipe",
     .steps = three_entries,
     .rest = abort_line,
     .through_a_pipe = true},
    // The .5 left by the integer read is number 2 at once: only number 3 waits for typing.
    {required,
     "the_leftover_of_number_1_answers_number_2",
     {{menu, "2\n"},
      {subtract, "3\n"},
      {"Enter number 1: ", "2.5\n"},
      {"Enter number 2: Enter number 3: ", "1\n"},
      {"Result after subtracting is 0.500000.\n" + menu, "7\n"}},
     abort_line},
};

} // namespace

namespace {

// Up to four entries, then the exit. Counts of a few numbers, negative ones too, which read no
// number; reals of up to two decimals within a thousand either way, so that no sum or product of
// six leaves the single-precision range; number 1 of a subtraction, read as an integer, any
// integer; a division of any two integers but by 0 and of the most negative integer by -1.
constexpr tables::answer count = {.lowest = -2, .highest = 6, .counts = true};
// The largest product is 1000 to the sixth power, 10^18, far below the single-precision limit of
// about 3.4 x 10^38. Raising the bound or the highest count needs this sum done again.
constexpr tables::answer number = {
    .kind = tables::answer_kind::real, .lowest = -1000, .highest = 1000, .decimals = 2};
// The second read is repeated as often as the count before it says, so a count of 0 or -2 leaves
// it out. Addition, multiplication and average share this shape.
constexpr tables::read adding[] = {{.value = count}, {.value = number, .counted = true}};
// Number 1 is read whatever the count is, so it stands as a read of its own and the counted reals
// are one fewer. A count of 3 means one integer and two reals; a count of 0 still means one
// integer.
constexpr tables::read subtracting[] = {{.value = count},
                                        {.value = tables::any_integer},
                                        {.value = number, .counted = true, .fewer = 1}};
// Both excluded divisions have no integer result: one divides by 0, and -2147483648 by -1 would be
// 2147483648, one past the largest integer. The rows above cover them by hand.
constexpr tables::read dividing[] = {{.value = tables::any_integer},
                                     {.value = tables::any_divisor}};
constexpr tables::read taking_a_percentage[] = {{.value = number}, {.value = number}};
// The first value is the menu choice that starts the entry. Choice 7 is absent because it ends the
// dialogue and is given as the exit below.
constexpr tables::entry entries[] = {{1, adding},
                                     {2, subtracting},
                                     {3, adding},
                                     {4, dividing},
                                     {5, adding},
                                     {6, taking_a_percentage}};
// These choices must stay clear of 1 to 7, since they are expected to read nothing more. 0 and 8
// lie just outside that range, and the last two are far from it.
constexpr std::int64_t doing_nothing[] = {0, 8, -1, tables::largest, tables::most_negative};

} // namespace

// The exit choice closes a drawn dialogue, so it does not depend on how the program treats the end
// of its input.
const tables::drawn_from calculator_menu_domain(
    "calculator_menu", {.entries = entries, .others = doing_nothing, .exit = 7, .most_entries = 4});
// The rows are gathered when the function is called, not when this object is built. The name must
// match the one given to the domain above.
const tables::registration calculator_menu_table("calculator_menu", [] {
    return tables::rows_of("calculator_menu", rows, step_rows);
});
