/*
 * Gathers the rows of every table into one map keyed by program, and answers lookups from it. The
 * map holds pointers into the tables themselves, and program_names gives views of the map's keys,
 * so the tables must outlive the map and the map those names. The roster is checked against such a
 * list of names.
 */
#include "checking/rows.hpp"

#include "command_line/names.hpp"
#include "command_line/options.hpp"
#include "command_line/refusal.hpp"

#include "tables/domains.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <stdexcept>

namespace check {

rows_by_program all_rows()
{
    rows_by_program rows;
    const std::vector<tables::table>* all = nullptr;
    try {
        all = &tables::all_tables();
        // The result is dropped: the call stands here so that a logic_error from it becomes a
        // refusal too.
        tables::drawing_programs();
    } catch (const std::logic_error& fault) {
        throw refusal(std::string("the tables are at fault: ") + fault.what());
    }
    for (const tables::table& each : *all) {
        for (const tables::row& row : each.rows) {
            // The first row of a program makes its key, so no program has an empty list.
            rows[row.program].push_back(&row);
        }
    }
    return rows;
}

std::vector<std::string_view> program_names(const rows_by_program& rows)
{
    std::vector<std::string_view> names;
    for (const auto& [name, table] : rows) {
        names.push_back(name);
    }
    return names;
}

const tables::row* row_named(const rows_by_program& rows, std::string_view program,
                             std::string_view name)
{
    const auto table = rows.find(std::string(program));
    if (table == rows.end()) {
        return nullptr;
    }
    // Where two rows share a name, the first in table order is found.
    const auto row = std::find_if(table->second.begin(),
                                  table->second.end(),
                                  [&](const tables::row* each) { return each->name == name; });
    return row == table->second.end() ? nullptr : *row;
}

void check_the_roster(const std::vector<std::string>& roster,
                      const std::vector<std::string_view>& names)
{
    for (const std::string& name : roster) {
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            continue;
        }
        const std::vector<std::string> closest = closest_names(name, names);
        std::string message = "no program named '" + shown_name(name) + "'";
        if (!closest.empty()) {
            const std::vector<std::string> shown(
                closest.begin(), closest.begin() + std::min<std::ptrdiff_t>(closest.size(), 8));
            message += "; did you mean " + text::joined(shown, ", ") + "?";
        }
        usage_error(message);
    }
}

} // namespace check
