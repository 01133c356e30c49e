// The sessions that a program's required rows pin, laid out as a person at the terminal would
// see them: what the program prints, and each typed answer marked where it is typed. A reader of
// the tables, like the check tool: it starts no program.
#pragma once

#include "tables/rows.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace examples {

// What marks a typed line: ⟪4⟫ for "4" and Enter.
inline constexpr std::string_view typed_open = "\xe2\x9f\xaa";
inline constexpr std::string_view typed_close = "\xe2\x9f\xab";

// On a terminal the typed lines are bold too; the marks alone tell them apart everywhere.
struct style {
    bool bold = false;
};

// Whether a session can be shown from the row alone: not when its expected output is made at run
// time from what the program prints.
bool showable(const tables::row& row);

// The row's session under a heading made of its name: a step-by-step row's answers each after
// the output that asks for it, a dialogue's whole input first and then its output; then the exit
// status, standard error and files where the row expects them. The row must be showable.
std::string session(const tables::row& row, style how);

// The showable rows to show, at most most of them: the step-by-step rows first, in table order,
// then the shortest dialogues.
std::vector<const tables::row*> chosen(const std::vector<const tables::row*>& rows,
                                       std::size_t most);

// The sessions of one program from its rows (of any kind; only the required ones are shown),
// with a line on how to read them, and one on those not shown.
std::string page(std::string_view program, std::string_view folder,
                 const std::vector<const tables::row*>& rows, style how);

} // namespace examples
