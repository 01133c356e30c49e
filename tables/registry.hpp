// Every table, registered by the file that writes it and made when it is first asked for, so
// that no table depends on the order in which the files' constants are made.
#pragma once

#include "rows.hpp"

#include <span>

namespace tables {

// A table: its name (the program's, or what its rows share, as write_errors) and its rows.
struct table {
    std::string name;
    std::vector<row> rows;
};

using table_maker = std::vector<row> (*)();

// Registers a table; a file that writes one holds a constant of this type:
//   const tables::registration sum_of_three_table("sum_of_three", [] { return ...; });
class registration {
public:
    registration(std::string_view name, table_maker make);
};

// Every table, each made once, on the first call. A row whose program is not in the list of
// programs, or a program's row name given twice, is an error (std::logic_error) here.
const std::vector<table>& all_tables();

// The same check on tables given here, for a test of it.
std::vector<table> checked(std::vector<table> tables);

// Each program of the list, with its folder.
struct program {
    std::string_view name;
    std::string_view folder;
};
std::span<const program> all_programs();
// The program of that name in the list, or nullptr.
const program* find_program(std::string_view name);

} // namespace tables
