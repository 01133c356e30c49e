#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

// The space after percentage and the missing newline after the last prompt belong to the expected
// text, and since each row starts with this string, tidying it would change them all.
const std::string menu = "Which operation do you want to carry out?\n"
                         "Enter 1 for addition\n"
                         " 2 for subtraction\n"
                         " 3 for multiplication\n"
                         " 4 for division\n"
                         " 5 for average\n"
                         " 6 for percentage \n"
                         "Enter here: ";
const std::string add = "How many Numbers to add?\nEnter Here :";
const std::string subtract = "How many Numbers to subtract?\nEnter Here :";
const std::string multiply = "How many Numbers to take product of?\nEnter Here :";
const std::string average = "How many Numbers to average?\nEnter Here :";
// Both prompts can stand in one string because each row that divides gets as far as the divisor,
// even the one whose input ends there.
const std::string divide = "Enter dividend: Enter divisor: ";
// Kept apart from percentage_share because a malformed first number ends the program before the
// second prompt: after 1e39 only this part is printed.
const std::string percentage_number =
    "Enter number and what percentage of it is to be calculated.\nEnter number: ";
const std::string percentage_share = "Enter what percentage of it is to be calculated: ";
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    // For example, invalid("three") ends in 'three': expected an integer, and a newline; rows for
    // real numbers pass their own wording as the second argument.
    return "array_calculator: invalid input '" + answer + "': expected " + expected + "\n";
}

std::string numbers(int last)
{
    // The argument is the last number asked for, not the count typed: with a count of 3 and input
    // that ends after one number, the row expects numbers(2), as the second prompt is already out.
    return tables::numbered("Enter Number ", 1, last, ": ");
}

// The numbers are chosen to tell apart ways of calculating. In single precision 16777216 + 1 stays
// 16777216, where double precision would give 16777217. Subtraction takes the rest from number 1:
// 10 - 2.5 - 1 is 6.5. An empty product is 1, an empty sum 0. Division truncates toward zero, so
// -7 by 2 gives -3 and remainder -1. An average over a count of -2 is 0 divided by -2, hence the
// minus sign on the zero.
const std::vector<tables::dialogue> rows = {
    {required, "addition", "1\n3\n1\n2\n4\n", menu + add + numbers(3) + "sum is 7.000000"},
    {required,
     "addition_is_single_precision",
     "1\n2\n16777216\n1\n",
     menu + add + numbers(2) + "sum is 16777216.000000"},
    {required, "addition_of_no_numbers", "1\n0\n", menu + add + "sum is 0.000000"},
    {required, "addition_of_a_negative_count", "1\n-3\n", menu + add + "sum is 0.000000"},

    {required,
     "subtraction_answers_on_one_line",
     "2 3 10 2.5 1",
     menu + subtract + numbers(3) + "Result after subtracting is 6.500000."},
    {required,
     "subtraction_takes_number_1_whole",
     "2\n2\n2.5\n1\n",
     menu + subtract + numbers(2) + "Result after subtracting is 1.500000."},
    {required,
     "subtraction_count_1",
     "2\n1\n-5\n",
     menu + subtract + numbers(1) + "Result after subtracting is -5.000000."},
    // There is no number 1 to subtract from: nothing outside the array may be read, so a crash or a
    // sanitizer's report fails; the message is our choice.
    tables::with_ending_required({choice,
                                  "subtraction_of_no_numbers",
                                  "2\n0\n",
                                  menu + subtract + "No numbers to subtract\n"}),
    tables::with_ending_required({choice,
                                  "subtraction_of_a_negative_count",
                                  "2\n-4\n",
                                  menu + subtract + "No numbers to subtract\n"}),

    {required,
     "multiplication",
     "3\n3\n1.5\n2\n-4\n",
     menu + multiply + numbers(3) + "Product is -12.000000."},
    {required, "multiplication_of_no_numbers", "3\n0\n", menu + multiply + "Product is 1.000000."},

    {required, "division", "4\n7\n2\n", menu + divide + "Quotient is 3 and remainder is 1\n"},
    {required,
     "division_of_a_negative_dividend",
     "4\n-7\n2\n",
     menu + divide + "Quotient is -3 and remainder is -1\n"},
    {required,
     "division_by_a_negative_divisor",
     "4\n7\n-2\n",
     menu + divide + "Quotient is -3 and remainder is 1\n"},
    // A division without a result must not make the program fail.
    tables::with_ending_required({choice,
                                  "division_by_zero",
                                  "4\n7\n0\n",
                                  menu + divide + "Division by 0 is not possible\n"}),
    tables::with_ending_required(
        {choice,
         "division_of_the_most_negative_integer_by_minus_1",
         "4\n-2147483648\n-1\n",
         menu + divide + "Quotient of -2147483648 by -1 is beyond the integer range\n"}),

    {required, "average", "5\n3\n1\n2\n4\n", menu + average + numbers(3) + "Average is 2.333333"},
    {required,
     "average_of_no_numbers_is_not_a_number",
     "5\n0\n",
     menu + average + "Average is " + tables::printed_zero_by_zero()},
    {required,
     "average_of_a_negative_count_is_negative_zero",
     "5\n-2\n",
     menu + average + "Average is -0.000000"},

    // The number comes first in the result, and it is divided by 100 before the product:
    // (15 / 100) x 200 rounds to 30.000002 in single precision, where (200 / 100) x 15 and
    // (15 x 200) / 100 give 30.000000.
    {required,
     "percentage",
     "6\n15\n200\n",
     menu + percentage_number + percentage_share +
         "15.000000 percentage of 200.000000 is 30.000002"},

    {required, "choice_7_ends_after_the_menu", "7\n", menu},
    {required, "choice_0_ends_after_the_menu", "0\n1\n", menu},
    {required, "a_negative_choice_ends_after_the_menu", "-1\n", menu},

    // 2147483647 numbers take 8 GiB, far beyond the 256 MiB of address space that this row
    // lets the program have: it asks for no number and stores none. No number may be stored
    // into the missing array, so how the program ends is required.
    {.kind = choice,
     .name = "a_count_too_large_for_the_memory",
     .input = "1\n2147483647\n1\n2\n",
     .output = menu + add + "Out of memory\n",
     .memory_limit = 256 * 1024 * 1024,
     .ending_required = true},

    {choice, "end_of_input_at_the_menu", "", menu},
    {choice, "end_of_input_at_the_count", "5\n", menu + average},
    {choice, "end_of_input_inside_the_numbers", "1\n3\n1\n", menu + add + numbers(2)},
    {choice, "end_of_input_at_the_divisor", "4\n9", menu + divide},
    {choice, "a_malformed_choice", "x\n1\n", menu, 1, invalid("x")},
    {choice, "a_malformed_count", "3\nthree\n", menu + multiply, 1, invalid("three")},
    {choice,
     "a_malformed_number",
     "1\n2\n1\nabc\n",
     menu + add + numbers(2),
     1,
     invalid("abc", "a real number")},
    {choice,
     "a_real_beyond_single_precision",
     "6\n1e39\n",
     menu + percentage_number,
     1,
     invalid("1e39", "a real number from -3.4028235e+38 to 3.4028235e+38")},
};

// Here the two percentage prompts have to be separate steps, since the second comes only after the
// first answer. The result is 50 / 100 x 10 = 5.
const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_of_an_addition_is_visible_before_its_answer",
     {{menu, "1\n"}, {add, "2\n"}, {"Enter Number 1: ", "1.5\n"}, {"Enter Number 2: ", "2\n"}},
     "sum is 3.500000"},
    {required,
     "every_prompt_of_a_percentage_is_visible_before_its_answer",
     {{menu, "6\n"}, {percentage_number, "50\n"}, {percentage_share, "10\n"}},
     "50.000000 percentage of 10.000000 is 5.000000"},
};

} // namespace

namespace {

// One entry. Counts of a few numbers, negative ones too, for which the array holds none, but at
// least one for a subtraction, which needs number 1; reals of up to two decimals within a
// thousand either way; a division of any two integers but by 0 and of the most negative integer
// by -1; and the choices that end the program after its menu.
constexpr tables::answer count = {.lowest = -2, .highest = 6, .counts = true};
constexpr tables::answer count_of_one_or_more = {.lowest = 1, .highest = 6, .counts = true};
constexpr tables::answer number = {
    .kind = tables::answer_kind::real, .lowest = -1000, .highest = 1000, .decimals = 2};
constexpr tables::read adding[] = {{.value = count}, {.value = number, .counted = true}};
constexpr tables::read subtracting[] = {{.value = count_of_one_or_more},
                                        {.value = number, .counted = true}};
constexpr tables::read dividing[] = {{.value = tables::any_integer},
                                     {.value = tables::any_divisor}};
constexpr tables::read taking_a_percentage[] = {{.value = number}, {.value = number}};
constexpr tables::entry entries[] = {{1, adding},
                                     {2, subtracting},
                                     {3, adding},
                                     {4, dividing},
                                     {5, adding},
                                     {6, taking_a_percentage}};
constexpr std::int64_t ending_at_once[] = {0, 7, -1, tables::largest, tables::most_negative};

} // namespace

const tables::drawn_from array_calculator_domain("array_calculator",
                                                 {.entries = entries, .others = ending_at_once});
const tables::registration array_calculator_table("array_calculator", [] {
    return tables::rows_of("array_calculator", rows, step_rows);
});
