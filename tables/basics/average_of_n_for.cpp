/*
 * Registers the expected rows and the domain of drawn input for average_of_n_for, deriving
 * dialogues and stepwise rows alike from one program description.
 */
#include "average_of_n.hpp"

namespace {

const average_of_n::program program = {"average_of_n_for", "Enter the number of students: ", "\n"};

} // namespace

const tables::drawn_from average_of_n_for_domain("average_of_n_for",
                                                 {.reads = average_of_n::students_and_marks});
const tables::registration average_of_n_for_table("average_of_n_for", [] {
    return tables::rows_of(
        program.name, average_of_n::rows(program), average_of_n::step_rows(program));
});
