/*
 * Makes further required rows by running our own build of a program on inputs drawn from a seed,
 * and takes what that build prints and leaves in files as the expected behaviour. draw_rows shares
 * the programs out among threads; each program gets its own reference_runs, which turns one input
 * at a time into a row or throws a refusal. The finished rows lie in one vector, and by_name and
 * with_drawn_rows hand out pointers into it, so that vector must outlive their results and must
 * not grow.
 */
#include "checking/drawn.hpp"

#include "command_line/refusal.hpp"

#include "judge/judge.hpp"
#include "judge/sanitizer_report.hpp"
#include "runner/box.hpp"
#include "runner/copies.hpp"
#include "runner/sampling.hpp"
#include "tables/domains.hpp"
#include "text/text.hpp"
#include "text/units.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace check {

namespace {

// Shared by drawn_row_name and drawn_row_index, which must stay each other's inverse.
constexpr std::string_view drawn_prefix = "drawn_";
// How much of a file that our build leaves on a drawn input is read: far more than twenty
// numbers take.
constexpr std::size_t most_file_bytes = runner::mebibyte;

// The files that the program's required rows expect it to leave, each name once.
std::vector<std::string> file_names(const std::vector<const tables::row*>& table)
{
    // Names keep the order in which the table first gives them. Files that only rows of another
    // kind expect are passed over, so a drawn row never asks for them.
    std::vector<std::string> names;
    for (const tables::row* row : table) {
        for (const tables::file& each : row->files) {
            if (row->kind.is_required() &&
                std::find(names.begin(), names.end(), each.name) == names.end()) {
                names.push_back(each.name);
            }
        }
    }
    return names;
}

// Why a run of our own build on a drawn input cannot be a drawn row's expected behaviour, or
// nothing where it can: it exited by itself with status 0, wrote nothing on standard error, and
// its output was kept whole.
std::string fault_of(const runner::run_result& run, const runner::limits& limit)
{
    using enum runner::ending;
    // The ending comes first, so that the status below is looked at only for a program that exited
    // by itself.
    switch (run.ending) {
    case exited: break;
    case signalled: return "it was ended by " + text::signal_name(run.signal);
    case output: return "it printed more than " + text::bytes(limit.output);
    default: return "it did not end by itself within its limits";
    }
    if (run.status != 0) {
        return "its exit status is " + std::to_string(run.status);
    }
    // Escaped before it is cut, so the 80 bounds what the message shows and not the raw bytes.
    if (!run.errors.empty()) {
        return "it wrote on standard error: \"" + text::cut_to(text::escaped(run.errors), 80) +
               "\"";
    }
    // A row made from shortened output would expect the shortened text of every student.
    if (run.output_elided != 0 || run.output_dropped != 0) {
        return "its output was not kept whole";
    }
    return "";
}

// The runs of our own build of one program on its drawn inputs, in a box of their own.
class reference_runs {
public:
    // Looks for the executable at once, so a build that is lacking is refused before any input is
    // run. ours is kept by reference and must outlive this object.
    reference_runs(const std::string& program, const reference_build& ours, int slot)
        : program(program),
          executable(ours.folder / program),
          ours(ours),
          slot(slot)
    {
        if (::access(executable.c_str(), X_OK) != 0) {
            throw refusal("the drawn rows need our own build of " + program + ", which " +
                          text::safe(ours.folder.string()) +
                          " lacks: ./check builds it, and --drawn 0 checks without drawn rows");
        }
    }

    // Runs one input and makes its row from the result; the seed serves only the message of a
    // refusal. Calls share the folder and the box, so they must come one after another.
    tables::row run(unsigned index, const std::string& input, std::uint64_t seed,
                    const std::vector<const tables::row*>& table)
    {
        const drawn_limits limits = limits_of_drawn_rows(table);
        // The run's limits are worked out from a row, and the real one needs the output of the
        // run. This one has the same input and time limits, with the output and files still empty.
        const tables::row provisional = drawn_row(program, index, input, "", {}, limits);
        const runner::run_options options = {
            .limit = judge::run_limits(provisional, ours.sanitized),
            .directory = work.path(),
            .environment =
                ours.sanitized ? judge::sanitizer_environment(false) : std::vector<std::string>{},
            .confined =
                ours.confined ? std::optional<runner::confinement>({.slot = slot}) : std::nullopt};
        // Otherwise a file left by the run before could pass for one that this input made.
        runner::empty_folder(work.path());
        try {
            // The box is started on the first call and kept for the next ones; it is made anew
            // only once it is no longer usable.
            if (!box || !box->usable()) {
                box = std::make_unique<runner::box>(executable, options);
            }
        } catch (const std::system_error& failed) {
            throw refusal("cannot start our own build of " + program + ": " + failed.what());
        }
        const runner::run_result result = box->run({{"", input}}, options);
        if (const std::string fault = fault_of(result, options.limit); !fault.empty()) {
            refuse(index, input, seed, fault);
        }
        std::vector<tables::file> files;
        const runner::descriptor folder = runner::open_folder(work.path());
        for (const std::string& name : file_names(table)) {
            const runner::left_file left =
                runner::read_left_file(folder.get(), name, most_file_bytes);
            // A file read in part would become a wrong expectation, so the whole drawing is
            // refused instead.
            if (!left.not_read.empty() || left.cut()) {
                refuse(index, input, seed, "its file " + name + " could not be read whole");
            }
            files.push_back({name, left.bytes});
        }
        return drawn_row(program, index, input, result.output, files, limits);
    }

private:
    // Names the row, the seed and the start of the input, so that the same draw can be repeated.
    // It always throws, so its callers need no way out after it.
    [[noreturn]] void refuse(unsigned index, const std::string& input, std::uint64_t seed,
                             const std::string& fault) const
    {
        throw refusal("our own build of " + program + " does not end well on the row " +
                      drawn_row_name(index) + " drawn from the seed " + std::to_string(seed) +
                      " (input \"" + text::cut_to(text::escaped(input), 60) + "\"): " + fault +
                      "; the program's domain is at fault, and --drawn 0 checks without drawn "
                      "rows");
    }

    std::string program;
    std::filesystem::path executable;
    const reference_build& ours;
    int slot;
    runner::temporary_directory work;
    // Empty until the first run. Declared after work, so it is destroyed before the folder that
    // its runs use.
    std::unique_ptr<runner::box> box;
};

// The drawn rows of one program.
std::vector<tables::row> drawn_for(const std::string& program, unsigned per_program,
                                   std::uint64_t seed, const std::vector<const tables::row*>& table,
                                   const reference_build& ours, int slot)
{
    const tables::domain* answers = tables::domain_of(program);
    std::vector<tables::row> drawn;
    // Returns before reference_runs is made, so a program without a domain, or a count of 0, needs
    // no build of ours.
    if (answers == nullptr || per_program == 0) {
        return drawn;
    }
    reference_runs runs(program, ours, slot);
    // Counts from 1, as drawn_row_index takes no 0.
    for (unsigned index = 1; index <= per_program; ++index) {
        drawn.push_back(
            runs.run(index, tables::drawn_input(*answers, seed, program, index), seed, table));
    }
    return drawn;
}

} // namespace

std::string drawn_row_name(unsigned index)
{
    return std::string(drawn_prefix) + std::to_string(index);
}

// Takes just the names that drawn_row_name can give, up to most_drawn: "drawn_7" gives 7, while
// "drawn_", "drawn_07", "drawn_0" and "drawn_7x" give nothing.
std::optional<unsigned> drawn_row_index(std::string_view name)
{
    if (!name.starts_with(drawn_prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(drawn_prefix.size());
    unsigned index = 0;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // A first digit of 0 rules out both zero and padded numbers. A number too large for unsigned
    // sets failed, and characters after the digits leave end short of the end.
    if (digits.empty() || digits.front() == '0' || failed != std::errc() ||
        end != digits.data() + digits.size() || index > most_drawn) {
        return std::nullopt;
    }
    return index;
}

std::uint64_t fresh_seed()
{
    // The device gives one unsigned int, so a fresh seed may use less than the full width of its
    // type.
    std::random_device device;
    return device();
}

std::vector<std::string> programs_that_draw(const std::vector<student>& students,
                                            std::span<const std::string_view> names,
                                            const std::vector<std::string>& roster)
{
    std::vector<std::string> drawing;
    for (const student& one : students) {
        for (std::string& program : programs_for(one, names, roster)) {
            if (tables::domain_of(program) != nullptr &&
                std::find(drawing.begin(), drawing.end(), program) == drawing.end()) {
                drawing.push_back(std::move(program));
            }
        }
    }
    // Sorted, so the order of the drawn rows does not hang on the order of the students.
    std::sort(drawing.begin(), drawing.end());
    return drawing;
}

drawn_rows draw_rows(const std::vector<std::string>& drawing, unsigned per_program,
                     std::uint64_t seed, const rows_by_program& rows, const reference_build& ours,
                     unsigned jobs)
{
    // Sized before the threads start. Each thread writes only the elements whose index it took
    // from next, so this needs no lock, and the rows come out in the order of drawing whichever
    // program ends first.
    std::vector<std::vector<tables::row>> each(drawing.size());
    std::atomic<std::size_t> next = 0;
    std::mutex failing;
    std::exception_ptr failure;
    {
        // The block's end joins the threads, so failure and each are read below only when none is
        // running.
        std::vector<std::jthread> workers;
        // At least one worker and no more than there are programs: for 3 programs, 0 jobs start 1
        // worker and 8 jobs start 3.
        for (unsigned i = 0; i < std::min<std::size_t>(std::max(jobs, 1U), drawing.size()); ++i) {
            // slot is captured by value, since i changes while the threads run; workers going on
            // at once thus have different slots.
            workers.emplace_back([&, slot = static_cast<int>(i)] {
                for (std::size_t k = next++; k < drawing.size(); k = next++) {
                    try {
                        each[k] = drawn_for(
                            drawing[k], per_program, seed, rows.at(drawing[k]), ours, slot);
                    } catch (...) {
                        const std::scoped_lock lock(failing);
                        // An exception that left the thread would end the whole process. The first
                        // one is kept to be thrown again by the caller's thread, and later ones
                        // are dropped.
                        if (!failure) {
                            failure = std::current_exception();
                        }
                        // Leaves no index to take: the other workers finish the program they are
                        // at and then stop.
                        next = drawing.size();
                    }
                }
            });
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    auto all = std::make_shared<std::vector<tables::row>>();
    for (std::vector<tables::row>& program_rows : each) {
        std::move(program_rows.begin(), program_rows.end(), std::back_inserter(*all));
    }
    return {.per_program = per_program, .seed = seed, .rows = std::move(all)};
}

// The index points into rows, which must stay in place and unchanged in size as long as it is
// used.
drawn_row_index_by_name by_name(const std::vector<tables::row>& rows)
{
    drawn_row_index_by_name index;
    for (const tables::row& row : rows) {
        index.emplace(std::pair<std::string_view, std::string_view>(row.program, row.name), &row);
    }
    return index;
}

rows_by_program with_drawn_rows(const rows_by_program& rows, const drawn_rows& drawn)
{
    // The caller's tables stay as they are. Drawn rows come after a program's own, as pointers
    // into drawn.rows.
    rows_by_program joined = rows;
    for (const tables::row& row : *drawn.rows) {
        joined[row.program].push_back(&row);
    }
    return joined;
}

// The shortest time and the shortest processor time among the required rows, each found by itself,
// so the two may come from different rows. Without a required row the defaults hold.
drawn_limits limits_of_drawn_rows(const std::vector<const tables::row*>& table)
{
    drawn_limits least = {judge::default_limits.wall_time, judge::default_limits.cpu_time};
    // The first required row replaces the defaults instead of being compared with them, so a table
    // whose rows all allow more than the default keeps its longer limit.
    bool first = true;
    for (const tables::row* row : table) {
        if (!row->kind.is_required()) {
            continue;
        }
        least.time = first ? row->time_limit : std::min(least.time, row->time_limit);
        least.cpu_time =
            first ? row->cpu_time_limit : std::min(least.cpu_time, row->cpu_time_limit);
        first = false;
    }
    return least;
}

// Builds both the provisional row that a run's limits come from and the final one, so the two
// cannot differ in kind, name or limits.
tables::row drawn_row(const std::string& program, unsigned index, const std::string& input,
                      const std::string& output, const std::vector<tables::file>& files,
                      const drawn_limits& limits)
{
    return tables::as_row(program,
                          tables::dialogue{.kind = required,
                                           .name = drawn_row_name(index),
                                           .input = input,
                                           .output = output,
                                           .files = files,
                                           .time_limit = limits.time,
                                           .cpu_time_limit = limits.cpu_time});
}

} // namespace check
