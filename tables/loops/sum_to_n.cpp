// sum_to_n_for adds n down to 1 and sum_to_n_while adds 1 up to n: the same sums, wrapped
// alike in 32-bit arithmetic.
#include "loops/reading_a_bound.hpp"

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
        // largest integer would never stop.
        {.kind = largest_bound,
         .name = "the_largest_integer_ends_after_it",
         .input = "2147483647\n",
         .output = prompt + "-1073741824\n",
         // Over two billion passes: a literal build at -O0 needs about 2 s, at -O2 under 1 s.
         .cpu_time_limit = 7s,
         .ending_required = true},
    };
}

const std::vector<tables::stepwise> step_rows = {
    {required, "the_prompt_is_visible_before_n", {{prompt, "10\n"}}, "55\n"},
};

} // namespace

const tables::registration sum_to_n_for_table("sum_to_n_for", [] {
    return tables::rows_of(
        "sum_to_n_for", loops::with_bound_errors("sum_to_n_for", rows(required)), step_rows);
});
const tables::registration sum_to_n_while_table("sum_to_n_while", [] {
    return tables::rows_of(
        "sum_to_n_while", loops::with_bound_errors("sum_to_n_while", rows(choice)), step_rows);
});
