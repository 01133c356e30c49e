/*
 * Collects the tables that other files register during start-up, and builds, sorts and checks them
 * once on first use. Registration stores a name and a function, so no rows are made until
 * all_tables() runs.
 */
#include "registry.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace tables {

namespace {

struct registered {
    std::string name;
    table_maker make;
};

// A local static is made on the first call, so a registration in another file can use it however
// early its constructor runs.
std::vector<registered>& registrations()
{
    static std::vector<registered> all;
    return all;
}

// programs.txt, as CMake wrote it for this library: {name, folder} a line.
constexpr program listed_programs[] = {
#include "program_list.inc"
};

} // namespace

registration::registration(std::string_view name, table_maker make)
{
    registrations().push_back({std::string(name), make});
}

std::vector<table> checked(std::vector<table> tables)
{
    // Keyed by program and row name together: two programs may share a row name, but one program
    // may not repeat it, even across tables.
    std::set<std::pair<std::string, std::string>> seen;
    for (const table& each : tables) {
        for (const row& one : each.rows) {
            if (find_program(one.program) == nullptr) {
                throw std::logic_error("the table " + each.name + " has a row " + one.name +
                                       " for " + one.program + ", which is no program");
            }
            if (!seen.emplace(one.program, one.name).second) {
                throw std::logic_error("the row " + one.name + " of " + one.program +
                                       " is given twice (in the table " + each.name + ")");
            }
        }
    }
    return tables;
}

const std::vector<table>& all_tables()
{
    // If a check throws, the static stays unset and the next call builds the tables again.
    static const std::vector<table> tables = [] {
        std::vector<table> made;
        for (const registered& each : registrations()) {
            made.push_back({each.name, each.make()});
        }
        // The order in which different files register is not fixed, so sorting keeps the result
        // stable.
        std::sort(made.begin(), made.end(), [](const table& a, const table& b) {
            return a.name < b.name;
        });
        return checked(std::move(made));
    }();
    return tables;
}

std::span<const program> all_programs()
{
    return listed_programs;
}

// The pointer leads into a constant array and stays valid for the whole run.
const program* find_program(std::string_view name)
{
    const auto found = std::find_if(std::begin(listed_programs),
                                    std::end(listed_programs),
                                    [&](const program& each) { return each.name == name; });
    return found == std::end(listed_programs) ? nullptr : &*found;
}

} // namespace tables
