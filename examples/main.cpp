// ./run --example PROGRAM: sessions of the program as its tables pin them, what is typed marked.
// It reads no input and starts no program.
#include "sessions.hpp"

#include "runner/tool.hpp"
#include "tables/registry.hpp"

#include <iostream>
#include <stdexcept>
#include <unistd.h>

int main(int argc, char** argv)
{
    runner::reserve_standard_streams();
    if (argc != 2) {
        std::cerr << "usage: examples PROGRAM\n";
        return 2;
    }
    const std::string_view name = argv[1];
    const tables::program* program = tables::find_program(name);
    if (program == nullptr) {
        std::cerr << "examples: no program named '" << name << "'\n";
        return 2;
    }
    std::vector<const tables::row*> rows;
    try {
        for (const tables::table& table : tables::all_tables()) {
            for (const tables::row& row : table.rows) {
                if (row.program == name) {
                    rows.push_back(&row);
                }
            }
        }
    } catch (const std::logic_error& fault) {
        std::cerr << "examples: the tables are at fault: " << fault.what() << "\n";
        return 2;
    }
    std::cout << examples::page(name, program->folder, rows, {.bold = ::isatty(1) == 1});
}
