// Programs whose standard output cannot be written (a full device, a closed descriptor) end
// with status 1 and say why, however they end: on their own, at the end of the input, or after
// an answer not of the expected form.
#include "tables/registry.hpp"

namespace {

std::string write_error(const std::string& program)
{
    return program + ": write error: No space left on device\n";
}

tables::row unwritable(const std::string& program, const std::string& name,
                       const std::string& input, const std::string& errors)
{
    return tables::as_row(program,
                          {.kind = choice,
                           .name = name,
                           .input = input,
                           .output = "",
                           .status = 1,
                           .errors = errors,
                           .output_path = "/dev/full"});
}

// 100000 numbers fill the output buffer many times over: its writes fail all along the way.
const std::string long_listing_bound = "100000\n";

const std::vector<tables::row> rows = {
    unwritable("startup_message", "startup_message_reads_nothing", "",
               write_error("startup_message")),
    unwritable("count_up_100_for", "count_up_100_for_reads_nothing", "",
               write_error("count_up_100_for")),
    unwritable("count_up_n", "count_up_n_fails_all_along", long_listing_bound,
               write_error("count_up_n")),
    unwritable("sign_of_number", "sign_of_number_ends_without_newline", "5\n",
               write_error("sign_of_number")),
    // Its prompt is lost before it waits; the end of the input then ends it with nothing more
    // to write, and the reason is still the one from the prompt.
    unwritable("sum_of_three", "sum_of_three_at_the_end_of_input", "", write_error("sum_of_three")),
    unwritable("sum_of_three", "sum_of_three_after_a_malformed_answer", "1\nx\n",
               "sum_of_three: invalid input 'x': expected an integer\n" +
                   write_error("sum_of_three")),
    unwritable("calculator_menu", "calculator_menu_exits", "7\n", write_error("calculator_menu")),
    // At the end of its input a menu must not print its menu without end, written or not.
    tables::with_ending_required(unwritable("calculator_menu",
                                            "calculator_menu_at_the_end_of_input", "",
                                            write_error("calculator_menu"))),
    unwritable("calculator_menu", "calculator_menu_after_a_malformed_answer", "x\n",
               "calculator_menu: invalid input 'x': expected an integer\n" +
                   write_error("calculator_menu")),
    // A closed standard output gets a descriptor that cannot be written, not a file's.
    tables::as_row("sum_of_three", {.kind = choice,
                                    .name = "sum_of_three_with_standard_output_closed",
                                    .input = "1 2 3\n",
                                    .output = "",
                                    .status = 1,
                                    .errors = "sum_of_three: write error: Bad file descriptor\n",
                                    .closed = {1}}),
};

} // namespace

const tables::registration write_errors_table("write_errors", [] { return rows; });
