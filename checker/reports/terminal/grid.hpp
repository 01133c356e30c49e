// The teacher's grid of a class: a line per student, with the student's score and failures, and
// a column per program, each cell a symbol of the verdict, the programs' names above their
// columns; then the key.
#pragma once

#include "checking/verdict.hpp"
#include "results/record.hpp"

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>
#include <vector>

namespace check {

// A verdict's symbol in the grid, and its words in the grid's key.
struct grid_mark {
    verdict_kind kind;
    char symbol;
    std::string_view words;
};
inline constexpr std::array<grid_mark, 10> grid_marks = {{
    {verdict_kind::passes, '.', "passes"},
    {verdict_kind::wrong_output, 'W', "wrong output"},
    {verdict_kind::wrong_exit_status, 'E', "wrong exit status"},
    {verdict_kind::hangs, 'H', "hangs"},
    {verdict_kind::over_a_limit, 'L', "over a limit"},
    {verdict_kind::crashes, 'C', "crashes"},
    {verdict_kind::sanitizer_report, 'S', "sanitizer report"},
    {verdict_kind::does_not_compile, 'X', "does not compile"},
    {verdict_kind::misnamed, 'N', "misnamed"},
    {verdict_kind::missing, '-', "missing"},
}};
char grid_symbol(verdict_kind kind);

// The grid of the students in their order. No line is wider than width; where the programs'
// names do not fit beside each other, the columns go on in another block below.
void print_grid(std::ostream& out, const std::vector<student_verdicts>& students,
                std::size_t width);

} // namespace check
