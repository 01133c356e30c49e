#include "tables/domains.hpp"
#include "tables/registry.hpp"

#include <cstdint>

namespace {

using namespace std::chrono_literals;

const std::string menu = "Enter \n"
                         " 1 to calc factorial of a number \n"
                         " 2 to print fibonacci series upto N terms\n"
                         " 3 to exit\n"
                         " Enter here: ";
const std::string exiting = "exiting!!!";
const std::string factorial = "Enter number: ";
// The message for an answer not of the expected form, quoted as typed.
std::string invalid(const std::string& answer, const std::string& expected = "an integer")
{
    return "recursion_menu: invalid input '" + answer + "': expected " + expected + "\n";
}

std::string series(long n)
{
    return "Enter N: Fibonacci series upto " + std::to_string(n) + " terms is \n";
}

// The first `terms` terms of the series in wrapping 32-bit arithmetic, each with its space.
std::string fibonacci_terms(int terms)
{
    std::string text;
    std::uint32_t before = 0;
    std::uint32_t last = 1;
    for (int i = 0; i < terms; ++i) {
        text += std::to_string(static_cast<std::int32_t>(before)) + " ";
        const std::uint32_t next = before + last;
        before = last;
        last = next;
    }
    return text;
}

const std::vector<tables::dialogue> rows = {
    {required, "exit_at_once", "3\n", menu + exiting},
    {required, "other_choices_print_nothing", "0\n4\n-1\n3\n", menu + menu + menu + menu + exiting},

    {required,
     "factorials",
     "1\n0\n1\n1\n1\n5\n1\n12\n3\n",
     menu + factorial + "Factorial is 1\n" + menu + factorial + "Factorial is 1\n" + menu +
         factorial + "Factorial is 120\n" + menu + factorial + "Factorial is 479001600\n" + menu +
         exiting},
    // 13! and 33! wrap around; 34! and every larger factorial are multiples of 2^32.
    {required,
     "factorials_wrap_around",
     "1\n13\n1\n33\n1\n34\n3\n",
     menu + factorial + "Factorial is 1932053504\n" + menu + factorial +
         "Factorial is -2147483648\n" + menu + factorial + "Factorial is 0\n" + menu + exiting},
    // 2147483647 nested calls would exhaust the stack, and a negative number never reaches 0:
    // the program must not crash there, whatever it prints.
    {.kind = choice,
     .name = "factorial_of_the_largest_integer",
     .input = "1\n2147483647\n3\n",
     .output = menu + factorial + "Factorial is 0\n" + menu + exiting,
     // A literal recursive factorial at -O2, which gcc turns into a loop, needs about 2 s here.
     .cpu_time_limit = 7s,
     .ending_required = true},
    {.kind = choice,
     .name = "factorial_of_a_negative_number",
     .input = "1\n-1\n1\n-2147483648\n3\n",
     .output = menu + factorial + "Factorial of -1 does not exist\n" + menu + factorial +
               "Factorial of -2147483648 does not exist\n" + menu + exiting,
     // A literal recursive factorial at -O2 counts down through the wrap for about 6 s here.
     .cpu_time_limit = 19s,
     .ending_required = true},

    {required,
     "series_of_5_terms_then_the_menu_on_its_line",
     "2\n5\n3\n",
     menu + series(5) + "0 1 1 2 3 " + menu + exiting},
    {required,
     "series_of_2_terms_or_fewer",
     "2\n2\n2\n1\n2\n0\n2\n-3\n3\n",
     menu + series(2) + "0 1 " + menu + series(1) + "0 1 " + menu + series(0) + "0 1 " + menu +
         series(-3) + "0 1 " + menu + exiting},
    // N - 2 would wrap round to 2147483646 terms, as many nested calls: the program must not
    // crash there.
    tables::with_ending_required({choice,
                                  "series_of_minus_2147483648_terms",
                                  "2\n-2147483648\n3\n",
                                  menu + series(-2147483648) + "0 1 " + menu + exiting}),
    {required,
     "each_series_starts_afresh",
     "2\n5\n2\n5\n3\n",
     menu + series(5) + "0 1 1 2 3 " + menu + series(5) + "0 1 1 2 3 " + menu + exiting},
    {required,
     "the_48th_term_wraps_around",
     "2\n48\n3\n",
     menu + series(48) + fibonacci_terms(47) + "-1323752223 " + menu + exiting},
    // As many nested calls as terms would exhaust the stack: the program must not crash there.
    // A literal build needs a fifth of a second for it at most (under the sanitizers).
    {.kind = choice,
     .name = "a_series_of_a_million_terms",
     .input = "2\n1000000\n3\n",
     .output = menu + series(1000000) + fibonacci_terms(1000000) + menu + exiting,
     .ending_required = true},

    // At the end of the input the menu must end, not print itself without end; that it ends as on
    // choice 3 is our choice.
    tables::with_ending_required({choice, "end_of_input_at_the_menu", "", menu + exiting}),
    tables::with_ending_required({choice,
                                  "end_of_input_after_a_series",
                                  "2\n3\n",
                                  menu + series(3) + "0 1 1 " + menu + exiting}),
    tables::with_ending_required(
        {choice, "end_of_input_inside_an_entry", "1\n", menu + factorial + exiting}),
    {choice,
     "a_malformed_choice_brings_the_menu_back",
     "one\n3\n",
     menu + menu + exiting,
     0,
     invalid("one")},
    {choice,
     "a_malformed_number_drops_the_entry",
     "2\n+\n1\n99999999999\n3\n",
     menu + "Enter N: " + menu + factorial + menu + exiting,
     0,
     invalid("+") + invalid("99999999999", "an integer from -2147483648 to 2147483647")},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "every_prompt_is_visible_before_its_answer",
     {{menu, "1\n"},
      {factorial, "4\n"},
      {"Factorial is 24\n" + menu, "2\n"},
      {"Enter N: ", "4\n"},
      {"Fibonacci series upto 4 terms is \n0 1 1 2 " + menu, "3\n"}},
     exiting},
};

} // namespace

namespace {

// Up to four entries, then the exit. Factorials of 0 to 1000 (from 13 on they wrap around, from
// 34 on they are 0), a recursion that every build's stack holds; series of up to 300 terms, and
// of 2 or fewer down to the least n whose n - 2 is still an integer.
constexpr std::int64_t wrapping_factorials[] = {12, 13, 33, 34};
constexpr tables::answer factorial_of = {.lowest = 0,
                                         .highest = 1000,
                                         .usually_lowest = 0,
                                         .usually_highest = 40,
                                         .often = wrapping_factorials};
constexpr std::int64_t series_edges[] = {2, 47, 48};
constexpr tables::answer terms = {.lowest = tables::most_negative + 2,
                                  .highest = 300,
                                  .usually_lowest = -3,
                                  .usually_highest = 60,
                                  .often = series_edges};
constexpr tables::read factorial_reads[] = {{.value = factorial_of}};
constexpr tables::read series_reads[] = {{.value = terms}};
constexpr tables::entry entries[] = {{1, factorial_reads}, {2, series_reads}};
constexpr std::int64_t doing_nothing[] = {0, 4, -1, tables::largest, tables::most_negative};

} // namespace

const tables::drawn_from recursion_menu_domain(
    "recursion_menu", {.entries = entries, .others = doing_nothing, .exit = 3, .most_entries = 4});
const tables::registration recursion_menu_table("recursion_menu", [] {
    return tables::rows_of("recursion_menu", rows, step_rows);
});
