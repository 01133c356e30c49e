/*
 * Describes average_of_n_while by its name, its prompt, which has no "the", and an empty further
 * text, from which the shared builders make both the Dialogue and the Stepwise tests.
 */
#include "average_of_n.hpp"

namespace {

const average_of_n::program program = {"average_of_n_while", "Enter number of students: ", ""};

} // namespace

INSTANTIATE_TEST_SUITE_P(average_of_n_while, Dialogue,
                         testing::ValuesIn(harness::table(program.name,
                                                          average_of_n::rows(program))),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(average_of_n_while, Stepwise,
                         testing::ValuesIn(harness::table(program.name,
                                                          average_of_n::step_rows(program))),
                         harness::row_name{});
