// The rows of the project's tables, by program: what every program is checked against.
#pragma once

#include "tables/registry.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Every program's rows, from every table, the program's in table order.
using rows_by_program = std::map<std::string, std::vector<const tables::row*>>;

// The rows, or a refusal, in one line, where the tables or the programs' domains are at fault.
rows_by_program all_rows();

// The names of every program that has rows, in name order.
std::vector<std::string_view> program_names(const rows_by_program& rows);

// The row of that program and name, or nullptr.
const tables::row* row_named(const rows_by_program& rows, std::string_view program,
                             std::string_view name);

// The roster: every name must be a program's; one that is not is refused as a wrong command
// line, with the closest names.
void check_the_roster(const std::vector<std::string>& roster,
                      const std::vector<std::string_view>& names);

} // namespace check
