/*
 * Registers rows and domain for average_of_n_while from a description of its own, because the
 * prompt here has no "the" before "number of students".
 */
#include "average_of_n.hpp"

namespace {

const average_of_n::program program = {"average_of_n_while", "Enter number of students: ", ""};

} // namespace

const tables::drawn_from average_of_n_while_domain("average_of_n_while",
                                                   {.reads = average_of_n::students_and_marks});
const tables::registration average_of_n_while_table("average_of_n_while", [] {
    return tables::rows_of(
        program.name, average_of_n::rows(program), average_of_n::step_rows(program));
});
