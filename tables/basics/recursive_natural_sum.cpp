#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

using namespace std::chrono_literals;

const std::string prompt = "Enter a positive natural number: ";

// The row for one number typed.
tables::dialogue number(tables::pins kind, const std::string& name, const std::string& n,
                        const std::string& line)
{
    return {kind, name, n + "\n", prompt + line + "\n"};
}

// The row with a processor time limit of its own, for a number that takes long.
tables::dialogue taking(std::chrono::seconds cpu_time_limit, tables::dialogue row)
{
    row.cpu_time_limit = cpu_time_limit;
    return row;
}

// Every sum is n (n + 1) / 2 in 32-bit arithmetic, which wraps around above 65535; every one
// must come out without exhausting the stack, in the sanitizer build too.
const std::vector<tables::dialogue> rows = {
    number(required, "zero", "0", "sum=0"),
    number(required, "one", "1", "sum=1"),
    number(required, "five", "5", "sum=15"),
    number(required, "hundred", "100", "sum=5050"),
    number(required, "odd_thousands", "1001", "sum=501501"),
    number(required, "even_thousands", "1002", "sum=502503"),
    number(required, "largest_that_fits", "65535", "sum=2147450880"),
    number(required, "first_that_wraps", "65536", "sum=-2147450880"),
    // A million calls and more, one per number, need more stack than a process usually has,
    // and from a negative number counting down never reaches 0: the program must end in both
    // cases, without a crash.
    tables::with_ending_required(number(choice, "a_million", "1000000", "sum=1784293664")),
    // A literal recursive sum at -O2, whose recursion gcc turns into a loop, needs about 0.8 s.
    taking(3s, tables::with_ending_required(number(choice, "one_below_the_largest_integer",
                                                   "2147483646", "sum=1073741825"))),
    // The same literal sum needs about 0.8 s here too.
    taking(3s, tables::with_ending_required(
                   number(choice, "largest_integer", "2147483647", "sum=-1073741824"))),
    // A literal recursive sum at -O2 needs about 1.6 s: from -1 it counts down 2^32 times.
    taking(5s, tables::with_ending_required(
                   number(choice, "negative", "-1", "-1 is not a natural number"))),
    // A literal recursive sum at -O2 needs about 0.8 s: 2^31 passes round to 0.
    taking(3s, tables::with_ending_required(number(choice, "most_negative_integer", "-2147483648",
                                                   "-2147483648 is not a natural number"))),
    {choice, "end_of_input", "", prompt},
    {choice,
     "malformed",
     "n\n",
     prompt,
     1,
     "recursive_natural_sum: invalid input 'n': expected an integer\n"},
};

} // namespace

namespace {

// A natural number up to 65536, the depth of recursion that the rows above already ask of every
// build, mostly up to 200; the sum of 65536 is the first that wraps around.
constexpr std::int64_t last_that_fits[] = {65535};
constexpr tables::read drawn_number[] = {{.value = {.lowest = 0,
                                                    .highest = 65536,
                                                    .usually_lowest = 0,
                                                    .usually_highest = 200,
                                                    .often = last_that_fits}}};

} // namespace

const tables::drawn_from recursive_natural_sum_domain("recursive_natural_sum",
                                                      {.reads = drawn_number});
const tables::registration recursive_natural_sum_table("recursive_natural_sum", [] {
    return tables::rows_of("recursive_natural_sum", rows);
});
