// sum_to_n_for adds n down to 1 and sum_to_n_while adds 1 up to n: the same sums, wrapped
// alike in 32-bit arithmetic.
#include "loops/reading_a_bound.hpp"
#include "tables/domains.hpp"

namespace {

using loops::prompt;
using namespace std::chrono_literals;

// The largest bound is an ordinary one for sum_to_n_for, which counts it down; for
// sum_to_n_while, whose counter would have to pass the largest integer, what it prints there is
// our choice, but it must end.
std::vector<tables::dialogue> rows(tables::pins largest_bound)
{
    return {
        {required, "ten", "10\n", prompt + "55\n"},
        {required, "one", "1\n", prompt + "1\n"},
        {required, "zero", "0\n", prompt + "0\n"},
        {required, "a_negative_bound", "-7\n", prompt + "0\n"},
        {required, "the_largest_sum_that_fits", "65535\n", prompt + "2147450880\n"},
        {required, "the_first_sum_that_wraps", "65536\n", prompt + "-2147450880\n"},
        // Stopping one term short would print 1073741825, and a counter that wraps around past the
        // largest integer would never stop. Over two billion passes: a literal build at -O0 needs
        // about 2.2 s (sum_to_n_while, which also tests for the last term), at -O2 0.8 s.
        {.kind = largest_bound,
         .name = "the_largest_integer_ends_after_it",
         .input = "2147483647\n",
         .output = prompt + "-1073741824\n",
         .cpu_time_limit = 7s,
         .ending_required = true},
    };
}

const std::vector<tables::stepwise> step_rows = {
    {required, "the_prompt_is_visible_before_n", {{prompt, "10\n"}}, "55\n"},
};

} // namespace

namespace {

// Any bound up to ten million, mostly -2 to 100; the sums above 65535 wrap around.
constexpr std::int64_t last_sums_that_fit[] = {65535};
constexpr tables::read bound[] = {{.value = {.highest = 10'000'000,
                                             .usually_lowest = -2,
                                             .usually_highest = 100,
                                             .often = last_sums_that_fit}}};

} // namespace

const tables::drawn_from sum_to_n_for_domain("sum_to_n_for", {.reads = bound});
const tables::drawn_from sum_to_n_while_domain("sum_to_n_while", {.reads = bound});
const tables::registration sum_to_n_for_table("sum_to_n_for", [] {
    return tables::rows_of(
        "sum_to_n_for", loops::with_bound_errors("sum_to_n_for", rows(required)), step_rows);
});
const tables::registration sum_to_n_while_table("sum_to_n_while", [] {
    return tables::rows_of(
        "sum_to_n_while", loops::with_bound_errors("sum_to_n_while", rows(choice)), step_rows);
});
