// Programs whose standard output cannot be written end with status 1 and say why, however they
// end: on their own, at the end of the input, or after an answer not of the expected form.
#include "harness/harness.hpp"

namespace {

std::string write_error(const std::string& program)
{
    return program + ": write error: No space left on device\n";
}

harness::program_dialogue unwritable(const std::string& program, const std::string& name,
                                     const std::string& input, const std::string& errors)
{
    return {program, {name, input, "", 1, errors, {}, {}, "/dev/full"}};
}

const std::vector<harness::program_dialogue> rows = {
    unwritable("calculator_menu", "calculator_menu_exits", "7\n", write_error("calculator_menu")),
    unwritable("calculator_menu", "calculator_menu_at_the_end_of_input", "",
               write_error("calculator_menu")),
    unwritable("calculator_menu", "calculator_menu_after_a_malformed_answer", "x\n",
               "calculator_menu: invalid input: expected an integer\n" +
                   write_error("calculator_menu")),
};

} // namespace

INSTANTIATE_TEST_SUITE_P(write_errors, Dialogue, testing::ValuesIn(rows), harness::row_name{});
