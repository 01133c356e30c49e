// The drawn rows of a check: for each program checked that reads answers, rows drawn_1 to
// drawn_N whose inputs are drawn afresh from what its description fixes (tables/domains.hpp),
// with the check's seed, and whose expected output is what our own build prints for each, run
// confined like any run. Every student of the check gets the same drawn rows.
#pragma once

#include "checking/rows.hpp"
#include "checking/students.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace check {

// How many inputs a check draws for each program, unless --drawn says otherwise.
inline constexpr unsigned usual_drawn = 10;
// The most that --drawn takes, and that a file of results may hold.
inline constexpr unsigned most_drawn = 100'000;

struct drawn_rows {
    unsigned per_program = 0; // --drawn N
    std::uint64_t seed = 0;
    // Every program's drawn rows, in name order, each program's in its order; never changed once
    // made, since the verdicts' rows point into them.
    std::shared_ptr<const std::vector<tables::row>> rows =
        std::make_shared<std::vector<tables::row>>();
};

// Our own build of the programs, whose outputs the drawn rows expect.
struct reference_build {
    std::filesystem::path folder;
    bool sanitized = false; // built with the sanitizers, as a tool of a sanitizer build's tree is
    bool confined = true;
};

// The name of drawn row number index, from 1: drawn_1.
std::string drawn_row_name(unsigned index);
// The number of the drawn row of that name, from 1 to most_drawn; none for a name that is not a
// drawn row's but a table's.
std::optional<unsigned> drawn_row_index(std::string_view name);

// A seed of the check's own, where --seed gives none.
std::uint64_t fresh_seed();

// Of the programs that the students are checked for (programs_for), those that read answers and
// so draw rows, each once, in name order.
std::vector<std::string> programs_that_draw(const std::vector<student>& students,
                                            std::span<const std::string_view> names,
                                            const std::vector<std::string>& roster);

// Draws per_program inputs for each of the programs, which read answers (programs_that_draw),
// and runs our build on each, jobs programs at once, each run in a box of its own per program: the
// drawn rows, which take the limits of the program's required rows, its files as they name them. A
// refusal where our build of a program is not there, or does not exit by itself with status 0 and
// nothing on standard error on a drawn input, which would be a fault of its domain.
drawn_rows draw_rows(const std::vector<std::string>& programs, unsigned per_program,
                     std::uint64_t seed, const rows_by_program& rows, const reference_build& ours,
                     unsigned jobs);

// The rows of each program with its drawn rows after those of its table.
rows_by_program with_drawn_rows(const rows_by_program& rows, const drawn_rows& drawn);

// The drawn rows by program and name.
using drawn_row_index_by_name =
    std::map<std::pair<std::string_view, std::string_view>, const tables::row*>;
drawn_row_index_by_name by_name(const std::vector<tables::row>& rows);

// The limits of a program's drawn rows: the least time and processor time of its required rows,
// so that a drawn input never needs more than a row of its table may take.
struct drawn_limits {
    std::chrono::milliseconds time;
    std::chrono::milliseconds cpu_time;
};
drawn_limits limits_of_drawn_rows(const std::vector<const tables::row*>& table);

// A drawn row: its input, the output and the files that our build gave for it, exit status 0 and
// nothing on standard error, as a check makes it and a file of results keeps it.
tables::row drawn_row(const std::string& program, unsigned index, const std::string& input,
                      const std::string& output, const std::vector<tables::file>& files,
                      const drawn_limits& limits);

} // namespace check
