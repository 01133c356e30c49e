/*
 * Describes average_of_n_for by its name, its prompt and one further text, here a newline, and
 * lets the shared builders turn that one description into both the Dialogue and the Stepwise
 * tests.
 */
#include "average_of_n.hpp"

namespace {

const average_of_n::program program = {"average_of_n_for", "Enter the number of students: ", "\n"};

} // namespace

INSTANTIATE_TEST_SUITE_P(average_of_n_for, Dialogue,
                         testing::ValuesIn(harness::table(program.name,
                                                          average_of_n::rows(program))),
                         harness::row_name{});
INSTANTIATE_TEST_SUITE_P(average_of_n_for, Stepwise,
                         testing::ValuesIn(harness::table(program.name,
                                                          average_of_n::step_rows(program))),
                         harness::row_name{});
