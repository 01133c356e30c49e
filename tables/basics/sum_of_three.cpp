/*
 * Lists the expected dialogues of a program that adds three integers in wrapping 32-bit
 * arithmetic, and registers them with a domain of any three integers. Besides ordinary input, its
 * rows cover a standard input that cannot be read.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string prompts = "Enter first number: Enter second number: Enter third number: ";

// Any white space separates answers, so three on one line are read like three lines. In the last
// two rows a directory can be opened but not read, and descriptor 0 is standard input itself; both
// stop at the first prompt with status 1.
const std::vector<tables::dialogue> rows = {
    {required, "small", "1\n2\n3\n", prompts + "Sum is 6\n"},
    {required, "to_zero", "-5\n2\n3\n", prompts + "Sum is 0\n"},
    {required,
     "wraps_around_past_the_largest_integer",
     "2147483647\n1\n0\n",
     prompts + "Sum is -2147483648\n"},
    {required, "answers_on_one_line", "10 20 30\n", prompts + "Sum is 60\n"},
    {choice, "end_of_input_at_the_third_number", "1\n2\n", prompts},
    {choice,
     "malformed_first_number",
     "one\n",
     "Enter first number: ",
     1,
     "sum_of_three: invalid input 'one': expected an integer\n"},

    // Only a read of 0 bytes is the end of the input; a read that fails is an error.
    {.kind = choice,
     .name = "standard_input_is_a_directory",
     .input = "",
     .output = "Enter first number: ",
     .status = 1,
     .errors = "sum_of_three: read error: Is a directory\n",
     .input_path = "/"},
    {.kind = choice,
     .name = "standard_input_closed",
     .input = "",
     .output = "Enter first number: ",
     .status = 1,
     .errors = "sum_of_three: read error: Bad file descriptor\n",
     .closed = {0}},
};

// Both stepwise rows use these steps, so this must be defined before step_rows, which reads it
// while it is initialized.
const std::vector<tables::step> answer_by_answer = {
    {"Enter first number: ", "4\n"},
    {"Enter second number: ", "5\n"},
    {"Enter third number: ", "6\n"},
};

// Standard output is usually fully buffered when it is not a terminal, so a prompt gets through a
// pipe in time only if it is flushed before the read.
const std::vector<tables::stepwise> step_rows = {
    {required, "every_prompt_is_visible_before_its_answer", answer_by_answer, "Sum is 15\n"},
    {.kind = choice,
     .name = "every_prompt_is_visible_through_a_pipe",
     .steps = answer_by_answer,
     .rest = "Sum is 15\n",
     .through_a_pipe = true},
};

} // namespace

namespace {

// Any three integers; their sum wraps around.
constexpr tables::read three_integers[] = {tables::times(tables::any_integer, 3)};

} // namespace

const tables::drawn_from sum_of_three_domain("sum_of_three", {.reads = three_integers});
const tables::registration sum_of_three_table("sum_of_three", [] {
    return tables::rows_of("sum_of_three", rows, step_rows);
});
