/*
 * Turns the results of a check into JSON text and reads such text back into the same structures.
 * Writing goes from the inside out: small functions make a value of each part, results_json puts
 * them together under a format name, and the whole is written at once. Reading parses the text
 * within bounds and then walks the values with functions that mirror the writers, so a member's
 * name and kind must agree on both sides. Drawn rows are read before the students, because a
 * student's rows are found by program and name among them or in the caller's tables. A fault found
 * on the way carries the offset of its value, which read_results turns into a position in the
 * text.
 */
#include "results/json.hpp"

#include "judge/endings.hpp"
#include "results/json_parser.hpp"
#include "results/json_value.hpp"

#include "tables/domains.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace check {

namespace {

using namespace json;

// Compared as a whole string on reading, so a file under another name is refused even if its
// members would fit. A member added later needs no new name as long as the reader accepts its
// absence, as it does for "id", "notes" and "drawn".
constexpr std::string_view format_name = "check results 2";
// The format of the results that the check wrote before it kept the windows of differences in
// place of whole texts, and each row's hints.
constexpr std::string_view earlier_format_name = "check results 1";

// Deeper than 64, a file is not one that results_json wrote. Each value read takes some hundred
// bytes: a file of results holds one for every 50 bytes or so, a file of small values one for
// every two, which would take fifty times its size.
bounds results_bounds()
{
    // One value is allowed for every 16 bytes of the largest file. A file of that size with a
    // value per 50 bytes needs about a third of the allowance; one with a value per two bytes
    // would need eight times as much.
    return {.deepest = 64,
            .most_values = most_results_bytes / 16,
            .whole = "the results",
            .most = "the results of a check of " +
                    std::to_string(most_results_bytes / runner::mebibyte) + " MiB"};
}

// The results as values.

constexpr words<verdict_kind, 10> kind_names = {{
    {verdict_kind::hangs, "hangs"},
    {verdict_kind::over_a_limit, "over_a_limit"},
    {verdict_kind::crashes, "crashes"},
    {verdict_kind::sanitizer_report, "sanitizer_report"},
    {verdict_kind::wrong_output, "wrong_output"},
    {verdict_kind::wrong_exit_status, "wrong_exit_status"},
    {verdict_kind::does_not_compile, "does_not_compile"},
    {verdict_kind::misnamed, "misnamed"},
    {verdict_kind::missing, "missing"},
    {verdict_kind::passes, "passes"},
}};

// Used in both directions: verdict_value writes the word and verdict_of looks it up again. A word
// changed here no longer matches the files already written.
constexpr words<build_result::state, 3> state_names = {{
    {build_result::state::ready, "ready"},
    {build_result::state::missing, "missing"},
    {build_result::state::does_not_compile, "does_not_compile"},
}};

// The same table that the judge uses, so a word changed there changes the file format too.
constexpr const auto& ending_names = judge::ending_names;

// The unit is not part of the value; it stands in the member's name, which ends in "_ms".
value milliseconds(std::chrono::milliseconds time)
{
    // The type of count() differs between standard libraries; the cast gives number the same type
    // everywhere, the one that milliseconds_of reads.
    return number(static_cast<std::int64_t>(time.count()));
}

// The limits are kept with each outcome, so a reader has the ones that applied to that run.
// limits_of reads the same names back.
value limits_value(const runner::limits& limit)
{
    return object({{"wall_time_ms", milliseconds(limit.wall_time)},
                   {"cpu_time_ms", milliseconds(limit.cpu_time)},
                   {"address_space", number(limit.address_space)},
                   {"memory", number(limit.memory)},
                   {"file_size", number(limit.file_size)},
                   {"folder", number(limit.folder)},
                   {"folder_entries", number(limit.folder_entries)},
                   {"output", number(limit.output)},
                   {"processes", number(std::size_t{limit.processes})}});
}

// The lines may be just a part of the text, so its full size and the number of lines not shown are
// written beside them and cannot be worked out from the lines.
value shown_text_value(const judge::shown_text& shown)
{
    std::vector<value> lines;
    for (const std::string& line : shown.lines) {
        // What programs read and print goes through bytes and comes back through bytes_of, while
        // names and messages go through string and text_of. The two sides have to use the same
        // pair for a member.
        lines.push_back(bytes(line));
    }
    return object({{"size", number(shown.size)},
                   {"lines", array(std::move(lines))},
                   {"more_lines", number(shown.more_lines)}});
}

// The window's place and its other members are written flat, beside "what" and "note", and not as
// an object of their own; shown_of puts the window together again.
value shown_value(const judge::shown_difference& shown)
{
    const judge::difference_window& window = shown.window;
    // Null for "line_before" says that there is no such line. A line that is there but empty is
    // written as empty bytes, so the two cases stay apart on reading.
    return object({{"what", string(shown.what)},
                   {"offset", number(window.where.offset)},
                   {"line", number(window.where.line)},
                   {"column", number(window.where.column)},
                   {"left_out", number(window.left_out)},
                   {"line_before", window.line_before ? bytes(*window.line_before) : null_value()},
                   {"expected", shown_text_value(window.expected)},
                   {"actual", shown_text_value(window.actual)},
                   {"got_more_than", number(window.got_more_than)},
                   {"note", string(shown.note)}});
}

// A failure without a window of differences still has the member "shown", as null; failure_of then
// leaves the optional unset.
value failure_value(const judge::failure& failed)
{
    return object({{"brief", string(failed.brief)},
                   {"report", string(failed.report)},
                   {"shows_texts", boolean(failed.shows_texts)},
                   {"change", string(failed.change)},
                   {"shown", failed.shown ? shown_value(*failed.shown) : null_value()}});
}

// Members are written even where the row did not run, since outcome_of asks for them all whatever
// "ran" says. A member added to the outcome has to be added in both functions, or it comes back
// with its default.
value outcome_value(const judge::outcome& result)
{
    std::vector<value> failures;
    for (const judge::failure& each : result.failures) {
        failures.push_back(failure_value(each));
    }
    // The ints are widened with braces, which would not compile if the conversion could lose a
    // value. They stay signed, so a negative number survives the round trip.
    return object({{"ran", boolean(result.ran)},
                   {"not_run_because", string(result.not_run_because)},
                   {"failures", array(std::move(failures))},
                   {"ending", string(name_of(ending_names, result.ending))},
                   {"limit", limits_value(result.limit)},
                   {"signal", number(std::int64_t{result.signal})},
                   {"status", number(std::int64_t{result.status})},
                   {"awaited_a_prompt", boolean(result.awaited_a_prompt)},
                   {"stalled_step", number(std::int64_t{result.stalled_step})},
                   {"status_differs", boolean(result.status_differs)},
                   {"reached_process_limit", boolean(result.reached_process_limit)},
                   {"sanitizer_report", string(result.sanitizer_report)},
                   {"sanitizer_finding", string(result.sanitizer_finding)},
                   {"source_line", string(result.source_line)},
                   {"wall_time_ms", milliseconds(result.wall_time)},
                   {"cpu_time_ms", milliseconds(result.cpu_time)}});
}

// A row is written by its name alone, without its contents; together with the verdict's program
// that is enough for row_run_of to find it again. Each run's row pointer must therefore be set.
value verdict_value(const program_verdict& verdict)
{
    std::vector<value> rows;
    for (const row_run& each : verdict.rows) {
        rows.push_back(object({{"row", string(each.row->name)},
                               {"given_up", boolean(each.given_up)},
                               {"under_the_sanitizers", boolean(each.under_the_sanitizers)},
                               {"outcome", outcome_value(each.result)},
                               {"hints", strings(each.hints)}}));
    }
    const build_result& build = verdict.build;
    // "deciding" is an index into "rows", so the rows have to be written in the order they have in
    // the verdict. Null stands for a verdict with no deciding row.
    return object({{"program", string(verdict.program)},
                   {"kind", string(name_of(kind_names, verdict.kind))},
                   {"verdict", string(verdict.verdict)},
                   {"detail", string(verdict.detail)},
                   {"build",
                    object({{"state", string(name_of(state_names, build.what))},
                            {"executable", string(build.executable.string())},
                            {"compile_command", string(build.compile_command)},
                            {"compiler_errors", string(build.compiler_errors)},
                            {"note", string(build.note)}})},
                   {"required_passed", number(std::int64_t{verdict.required_passed})},
                   {"required_rows", number(std::int64_t{verdict.required_rows})},
                   {"choices_differing", number(std::int64_t{verdict.choices_differing})},
                   {"choices_not_run", number(std::int64_t{verdict.choices_not_run})},
                   {"rows_left_out", number(std::int64_t{verdict.rows_left_out})},
                   {"hung_on", string(verdict.hung_on)},
                   {"checked_choices", boolean(verdict.checked_choices)},
                   {"crash_site", string(verdict.crash_site)},
                   {"deciding", verdict.deciding ? number(*verdict.deciding) : null_value()},
                   {"took_ms", milliseconds(verdict.took)},
                   {"rows", array(std::move(rows))}});
}

// The drawn rows, each with its input and what our build gave for it, for a reader to make them
// again; how many for each program, and their seed.
value drawn_value(const drawn_rows& drawn)
{
    // The pointer to the rows is followed without a test, so it must point to a vector even where
    // no row was drawn.
    std::vector<value> rows;
    for (const tables::row& each : *drawn.rows) {
        std::vector<value> files;
        for (const tables::file& file : each.files) {
            files.push_back(object({{"name", string(file.name)}, {"bytes", bytes(file.bytes)}}));
        }
        // The seed gives back the input, which drawn_row_of compares with the one written here.
        // The output, the files and the time limits are read back from what is written, so they
        // have to be complete.
        rows.push_back(object({{"program", string(each.program)},
                               {"row", string(each.name)},
                               {"input", bytes(each.input())},
                               {"output", bytes(each.output())},
                               {"files", array(std::move(files))},
                               {"time_limit_ms", milliseconds(each.time_limit)},
                               {"cpu_time_limit_ms", milliseconds(each.cpu_time_limit)}}));
    }
    // The braces refuse, when compiling, a seed of a type wider than size_t, so none of its bits
    // can be dropped. A shortened seed would draw other inputs, and the file could not be read
    // back.
    return object({{"per_program", number(std::size_t{drawn.per_program})},
                   {"seed", number(std::size_t{drawn.seed})},
                   {"rows", array(std::move(rows))}});
}

// The id is written for each student, though student_of also takes a file that has none.
value student_value(const student_verdicts& each)
{
    std::vector<value> verdicts;
    for (const program_verdict& verdict : each.verdicts) {
        verdicts.push_back(verdict_value(verdict));
    }
    return object({{"name", string(each.who.name)},
                   {"id", string(each.who.id)},
                   {"folder", string(each.who.folder.string())},
                   {"hints", strings(each.hints)},
                   {"verdicts", array(std::move(verdicts))}});
}

// Reading the values back, each fault named with where its value starts.

// Whether the object has the member: those that a check came to write later ("id", "notes") may
// be missing from a file that an earlier check wrote.
bool has(const value& of, std::string_view name)
{
    // Presence goes by the name alone: a member whose value is null counts as there.
    return std::any_of(of.members.begin(), of.members.end(), [&](const member& each) {
        return each.name == name;
    });
}

std::chrono::milliseconds milliseconds_of(const value& of, std::string_view name)
{
    return std::chrono::milliseconds(number_of<std::int64_t>(of, name));
}

runner::limits limits_of(const value& of)
{
    // Designated initialisers must stand in the order in which the struct declares its members, so
    // a new limit goes in at its own place. One forgotten here would silently take its default.
    return {.wall_time = milliseconds_of(of, "wall_time_ms"),
            .cpu_time = milliseconds_of(of, "cpu_time_ms"),
            .address_space = number_of<std::size_t>(of, "address_space"),
            .memory = number_of<std::size_t>(of, "memory"),
            .file_size = number_of<std::size_t>(of, "file_size"),
            .folder = number_of<std::size_t>(of, "folder"),
            .folder_entries = number_of<std::size_t>(of, "folder_entries"),
            .output = number_of<std::size_t>(of, "output"),
            .processes = number_of<unsigned>(of, "processes")};
}

// The size and the count of further lines are taken as written; shown_of tests them as part of the
// whole window, once both texts are in it.
judge::shown_text shown_text_of(const value& of)
{
    judge::shown_text shown{.size = number_of<std::size_t>(of, "size"),
                            .more_lines = number_of<std::size_t>(of, "more_lines")};
    for (const value& each : items_of(of, "lines")) {
        shown.lines.push_back(bytes_of(each));
    }
    return shown;
}

judge::shown_difference shown_of(const value& of)
{
    judge::difference_window window{.where = {.offset = number_of<std::size_t>(of, "offset"),
                                              .line = number_of<std::size_t>(of, "line"),
                                              .column = number_of<std::size_t>(of, "column")},
                                    .left_out = number_of<std::size_t>(of, "left_out"),
                                    .expected = shown_text_of(field(of, "expected")),
                                    .actual = shown_text_of(field(of, "actual")),
                                    .got_more_than = number_of<std::size_t>(of, "got_more_than")};
    // Only a value other than null sets the optional, so an empty line before the difference is
    // kept as a line.
    if (const value& before = field(of, "line_before"); before.is != value::type::null) {
        window.line_before = bytes_of(before);
    }
    // Numbers that are each readable may still not fit together, so the window is tested as a
    // whole. This comes after the line before has been set and before the window is moved into the
    // result.
    if (!judge::well_formed(window)) {
        fail_at(of, "not the window of a difference: its place or its lines are out of bounds");
    }
    return {.what = text_of(of, "what"), .window = std::move(window), .note = text_of(of, "note")};
}

judge::failure failure_of(const value& of)
{
    judge::failure failed{.brief = text_of(of, "brief"),
                          .report = text_of(of, "report"),
                          .shows_texts = truth_of(of, "shows_texts"),
                          .change = text_of(of, "change")};
    if (const value& shown = field(of, "shown"); shown.is != value::type::null) {
        failed.shown = shown_of(shown);
    }
    return failed;
}

// Takes the members in the order that outcome_value writes them, which makes the two easy to
// compare. The members are found by name, so their order in the file does not matter.
judge::outcome outcome_of(const value& of)
{
    judge::outcome result;
    result.ran = truth_of(of, "ran");
    result.not_run_because = text_of(of, "not_run_because");
    for (const value& each : items_of(of, "failures")) {
        result.failures.push_back(failure_of(each));
    }
    result.ending = named(of, "ending", ending_names);
    result.limit = limits_of(field(of, "limit"));
    result.signal = number_of<int>(of, "signal");
    result.status = number_of<int>(of, "status");
    result.awaited_a_prompt = truth_of(of, "awaited_a_prompt");
    result.stalled_step = number_of<int>(of, "stalled_step");
    result.status_differs = truth_of(of, "status_differs");
    result.reached_process_limit = truth_of(of, "reached_process_limit");
    result.sanitizer_report = text_of(of, "sanitizer_report");
    result.sanitizer_finding = text_of(of, "sanitizer_finding");
    result.source_line = text_of(of, "source_line");
    result.wall_time = milliseconds_of(of, "wall_time_ms");
    result.cpu_time = milliseconds_of(of, "cpu_time_ms");
    return result;
}

// The member of that name of an object, or nullptr where it has none.
const value* member_of(const value& of, std::string_view name)
{
    // The pointer leads into the object itself and holds only as long as the parsed values do. If
    // a name occurred twice, the first would be taken.
    for (const auto& [each, item] : of.members) {
        if (each == name) {
            return &item;
        }
    }
    return nullptr;
}

// One drawn row as drawn_value wrote it, made again: its input must be the one that the seed
// draws for it.
tables::row drawn_row_of(const value& of, const drawn_rows& drawn)
{
    // Needs the count per program and the seed already set in drawn. The tests build on each
    // other: the program gives the domain, the name gives the index, and both are needed to draw
    // the input again.
    const std::string program = text_of(of, "program");
    const std::string name = text_of(of, "row");
    const tables::domain* answers = tables::domain_of(program);
    if (answers == nullptr) {
        fail_at(field(of, "program"), program + " is not a program that draws rows");
    }
    // The index is held against the count that the file itself states: where it says 20 for each
    // program, a name with index 21 is refused.
    const std::optional<unsigned> index = drawn_row_index(name);
    if (!index || *index > drawn.per_program) {
        fail_at(field(of, "row"),
                "not the name of a drawn row of a check that draws " +
                    std::to_string(drawn.per_program));
    }
    const std::string input = bytes_of(field(of, "input"));
    // The input depends on the seed, the program and the index, so a change to any of them in the
    // file, or to the way inputs are drawn, shows here as a fault instead of giving results for a
    // row that cannot be made again.
    if (input != tables::drawn_input(*answers, drawn.seed, program, *index)) {
        fail_at(field(of, "input"),
                "not the input that the seed " + std::to_string(drawn.seed) + " draws for " + name +
                    " of " + program);
    }
    std::vector<tables::file> files;
    for (const value& each : items_of(of, "files")) {
        files.push_back({text_of(each, "name"), bytes_of(field(each, "bytes"))});
    }
    // The row is made from the index and not from the name that was read, by the function that
    // makes drawn rows, so that whatever it derives is derived here too.
    return drawn_row(
        program,
        *index,
        input,
        bytes_of(field(of, "output")),
        files,
        {milliseconds_of(of, "time_limit_ms"), milliseconds_of(of, "cpu_time_limit_ms")});
}

// The drawn rows that drawn_value wrote, each program's all of them, each once; none in a file
// of a check that drew none.
drawn_rows drawn_of(const value& whole)
{
    drawn_rows drawn;
    const value* written = member_of(whole, "drawn");
    // A file without the member is read as one of a check that drew no rows, and not refused.
    if (written == nullptr) {
        return drawn;
    }
    drawn.per_program = number_of<unsigned>(*written, "per_program");
    // Tested before any row is read, as drawn_row_of and the count at the end both rely on this
    // number.
    if (drawn.per_program > most_drawn) {
        fail_at(field(*written, "per_program"),
                "more drawn rows than a check draws, " + std::to_string(most_drawn));
    }
    drawn.seed = number_of<std::uint64_t>(*written, "seed");
    auto rows = std::make_shared<std::vector<tables::row>>();
    std::map<std::string, std::set<std::string>> of_program;
    for (const value& each : items_of(*written, "rows")) {
        tables::row row = drawn_row_of(each, drawn);
        // insert reports false where the name is already in the program's set. The test has to
        // come before the row is moved into the vector, since it uses the row's name and program.
        if (!of_program[row.program].insert(row.name).second) {
            fail_at(each, "the drawn row " + row.name + " of " + row.program + " is given twice");
        }
        rows->push_back(std::move(row));
    }
    // With three rows per program, a program with two of them stops here with "has 2 drawn rows,
    // not 3". A row given twice has already failed above, so it cannot make up for a missing one.
    for (const auto& [program, names] : of_program) {
        if (names.size() != drawn.per_program) {
            fail_at(*written,
                    program + " has " + std::to_string(names.size()) + " drawn rows, not " +
                        std::to_string(drawn.per_program));
        }
    }
    drawn.rows = std::move(rows);
    return drawn;
}

// The row of that program and name: a drawn row of the file's own, or else the tables'.
const tables::row* row_in(const drawn_row_index_by_name& drawn, const row_finder& find,
                          std::string_view program, std::string_view name)
{
    // The form of the name decides where to look. A name of the drawn form that the file does not
    // hold gives nullptr and is not sought in the tables; row_run_of turns that into a fault.
    if (drawn_row_index(name)) {
        const auto found = drawn.find({program, name});
        return found == drawn.end() ? nullptr : found->second;
    }
    return find(program, name);
}

row_run row_run_of(const value& of, const std::string& program, const row_finder& find)
{
    row_run run;
    const std::string name = text_of(of, "row");
    // The run keeps a pointer to the row and no copy, so the rows that find leads to must outlive
    // the results.
    run.row = find(program, name);
    if (run.row == nullptr) {
        fail_at(field(of, "row"), "the tables have no row " + name + " of " + program);
    }
    run.given_up = truth_of(of, "given_up");
    run.under_the_sanitizers = truth_of(of, "under_the_sanitizers");
    run.result = outcome_of(field(of, "outcome"));
    run.hints = strings_of(of, "hints");
    return run;
}

// The verdict, its texts and its counts are taken as the file gives them and not worked out again
// from the rows.
program_verdict verdict_of(const value& of, const row_finder& find)
{
    program_verdict verdict;
    // Read before the rows, because a row's name is looked up together with the program.
    verdict.program = text_of(of, "program");
    verdict.kind = named(of, "kind", kind_names);
    verdict.verdict = text_of(of, "verdict");
    verdict.detail = text_of(of, "detail");
    const value& build = field(of, "build");
    verdict.build = {.what = named(build, "state", state_names),
                     .executable = text_of(build, "executable"),
                     .compile_command = text_of(build, "compile_command"),
                     .compiler_errors = text_of(build, "compiler_errors"),
                     .note = text_of(build, "note")};
    verdict.required_passed = number_of<int>(of, "required_passed");
    verdict.required_rows = number_of<int>(of, "required_rows");
    verdict.choices_differing = number_of<int>(of, "choices_differing");
    verdict.choices_not_run = number_of<int>(of, "choices_not_run");
    verdict.rows_left_out = number_of<int>(of, "rows_left_out");
    verdict.hung_on = text_of(of, "hung_on");
    verdict.checked_choices = truth_of(of, "checked_choices");
    verdict.crash_site = text_of(of, "crash_site");
    verdict.took = milliseconds_of(of, "took_ms");
    for (const value& each : items_of(of, "rows")) {
        verdict.rows.push_back(row_run_of(each, verdict.program, find));
    }
    // Read after the rows, whose number bounds it: with three rows 0 to 2 are accepted, and 3 is a
    // fault. Whoever uses the index later can then rely on it.
    if (const value& deciding = field(of, "deciding"); deciding.is != value::type::null) {
        verdict.deciding = whole_number<std::size_t>(deciding, "deciding");
        if (*verdict.deciding >= verdict.rows.size()) {
            fail_at(deciding, "\"deciding\" is past the program's rows");
        }
    }
    return verdict;
}

student_verdicts student_of(const value& of, const row_finder& find)
{
    student_verdicts each;
    // The id is asked for only where the file has one, so students written without it can still be
    // read.
    each.who = {.name = text_of(of, "name"),
                .folder = text_of(of, "folder"),
                .id = has(of, "id") ? text_of(of, "id") : ""};
    each.hints = strings_of(of, "hints");
    for (const value& verdict : items_of(of, "verdicts")) {
        each.verdicts.push_back(verdict_of(verdict, find));
    }
    return each;
}

check_results results_of(const value& whole, const row_finder& find)
{
    // The earlier format is tested first to tell the user what to do; the next test would refuse
    // it too, but only as not being results. In both, the test for an object comes before the look
    // at its member.
    if (whole.is == value::type::object && field(whole, "format").text == earlier_format_name) {
        fail_at(whole,
                "results of an earlier check (\"" + std::string(earlier_format_name) +
                    "\"), which this one does not read: check the class again");
    }
    if (whole.is != value::type::object || field(whole, "format").text != format_name) {
        fail_at(whole,
                "not the results of a check (no \"format\": \"" + std::string(format_name) + "\")");
    }
    check_results results;
    results.strict = truth_of(whole, "strict");
    results.list_choices = truth_of(whole, "list_choices");
    const value& part = field(whole, "shard");
    results.part = {.k = number_of<unsigned>(part, "k"), .n = number_of<unsigned>(part, "n")};
    // Shard 3 of 4 passes, 0 of 4 and 5 of 4 do not. An N of 0 needs no test of its own, as any K
    // of at least 1 is greater.
    if (results.part.k < 1 || results.part.k > results.part.n || results.part.n > most_shards) {
        fail_at(part, "the shard is not K/N with 1 <= K <= N <= " + std::to_string(most_shards));
    }
    results.took = milliseconds_of(whole, "took_ms");
    // Must come before the students: their runs point to these rows, and the index by name below
    // is made from the vector that the results now hold.
    results.drawn = drawn_of(whole);
    const drawn_row_index_by_name drawn = by_name(*results.drawn.rows);
    // Holds references to the index and to the caller's finder, so it may be used only during this
    // call. The functions for students and verdicts take it like any finder and need not know of
    // drawn rows.
    const row_finder find_either = [&](std::string_view program, std::string_view name) {
        return row_in(drawn, find, program, name);
    };
    for (const std::string& folder : strings_of(whole, "folders")) {
        results.folders.emplace_back(folder);
    }
    for (const value& each : items_of(whole, "not_checked")) {
        results.not_checked.push_back({text_of(each, "folder"), text_of(each, "why")});
    }
    if (has(whole, "notes")) {
        results.notes = strings_of(whole, "notes");
    }
    for (const value& each : items_of(whole, "students")) {
        results.students.push_back(student_of(each, find_either));
    }
    return results;
}

} // namespace

std::string results_json(const check_results& results)
{
    std::vector<value> students;
    for (const student_verdicts& each : results.students) {
        students.push_back(student_value(each));
    }
    std::vector<value> folders;
    for (const std::filesystem::path& each : results.folders) {
        folders.push_back(string(each.string()));
    }
    std::vector<value> not_checked;
    for (const folder_not_checked& each : results.not_checked) {
        not_checked.push_back(
            object({{"folder", string(each.folder.string())}, {"why", string(each.why)}}));
    }
    // These names are the ones results_of asks for. Flags, shard and time are written as well as
    // the students, so that a report can be made from the file without checking again.
    const value whole = object({{"format", string(format_name)},
                                {"strict", boolean(results.strict)},
                                {"list_choices", boolean(results.list_choices)},
                                {"shard",
                                 object({{"k", number(std::size_t{results.part.k})},
                                         {"n", number(std::size_t{results.part.n})}})},
                                {"took_ms", milliseconds(results.took)},
                                {"drawn", drawn_value(results.drawn)},
                                {"folders", array(std::move(folders))},
                                {"not_checked", array(std::move(not_checked))},
                                {"notes", strings(results.notes)},
                                {"students", array(std::move(students))}});
    return written(whole);
}

// The rows that find gives must live as long as the results returned, which point to them.
check_results read_results(std::string_view json, const row_finder& find)
{
    try {
        // Reading the text and reading its values share one handler. A fault knows just its
        // offset, and the text is still at hand here to turn that into a position for the message.
        return results_of(parsed(json, results_bounds()), find);
    } catch (const misplaced& fault) {
        throw results_error(position(json, fault.offset) + ": " + fault.what);
    }
}

} // namespace check
