/*
 * Converts the two written forms of a row, dialogue and stepwise, into the common row, and
 * supplies the builders for texts and working directories that tables use. rows_of sends each
 * written row through the matching as_row. The directory builders do no work on disk themselves:
 * they return a function that does it when given the directory, and the two failing setups run
 * files_before's function first.
 */
#include "rows.hpp"

#include <cstdio>
#include <fstream>

namespace tables {

// For a dialogue this is its whole input, held as the answer of a single step.
std::string row::input() const
{
    std::string typed_here;
    for (const step& each : steps) {
        typed_here += each.answer;
    }
    return typed_here;
}

namespace {

std::string everything_printed(const std::vector<step>& steps, const std::string& rest)
{
    std::string printed;
    for (const step& each : steps) {
        printed += each.output;
    }
    return printed + rest;
}

} // namespace

row as_row(std::string_view program, const dialogue& written)
{
    // The one step expects no output before its answer, so nothing holds the typing back. All
    // expected output therefore goes into rest, and printed equals it.
    return {.program = std::string(program),
            .kind = written.kind,
            .name = written.name,
            .step_by_step = false,
            .steps = {{"", written.input}},
            .rest = written.output,
            .status = written.status,
            .errors = written.errors,
            .files = written.files,
            .prepare = written.prepare,
            .output_path = written.output_path,
            .input_path = written.input_path,
            .closed = written.closed,
            .terminal = false,
            .time_limit = written.time_limit,
            .cpu_time_limit = written.cpu_time_limit,
            .memory_limit = written.memory_limit,
            .output_from = written.output_from,
            .sanitized_output = written.sanitized_output,
            .ending_required = written.ending_required,
            .printed = written.output};
}

row as_row(std::string_view program, const stepwise& written)
{
    // A stepwise row has no fields for files, streams or limits, so these are filled in here; the
    // limits repeat dialogue's defaults and must be changed together with them.
    return {.program = std::string(program),
            .kind = written.kind,
            .name = written.name,
            .step_by_step = true,
            .steps = written.steps,
            .rest = written.rest,
            .status = written.status,
            .errors = written.errors,
            .files = {},
            .prepare = {},
            .output_path = {},
            .input_path = {},
            .closed = {},
            .terminal = !written.through_a_pipe,
            .time_limit = 10s,
            .cpu_time_limit = 1s,
            .memory_limit = 0,
            .output_from = {},
            .sanitized_output = {},
            .ending_required = written.ending_required,
            .printed = everything_printed(written.steps, written.rest)};
}

dialogue with_ending_required(dialogue written)
{
    // The parameter is a copy, so the caller's row keeps its own setting.
    written.ending_required = true;
    return written;
}

row with_ending_required(row written)
{
    written.ending_required = true;
    return written;
}

std::vector<row> rows_of(std::string_view program, const std::vector<dialogue>& dialogues,
                         const std::vector<stepwise>& stepwise_rows)
{
    std::vector<row> rows;
    for (const dialogue& written : dialogues) {
        rows.push_back(as_row(program, written));
    }
    for (const stepwise& written : stepwise_rows) {
        rows.push_back(as_row(program, written));
    }
    return rows;
}

std::string numbered(std::string_view before, int first, int last, std::string_view after)
{
    std::string text;
    // Both bounds are included; a first above last gives an empty text.
    for (int i = first; i <= last; ++i) {
        text.append(before).append(std::to_string(i)).append(after);
    }
    return text;
}

std::string typed(const std::vector<long>& numbers)
{
    std::string text;
    for (const long number : numbers) {
        // The last number gets its newline too: {4, 7} becomes "4\n7\n".
        text += std::to_string(number) + "\n";
    }
    return text;
}

std::string printed_zero_by_zero()
{
    // Read at run time, so that the compiler cannot fold the quotient into a constant of its own.
    volatile float zero = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%f", zero / zero);
    return text;
}

preparation files_before(std::vector<file> files)
{
    // The vector is captured by copy, so the preparation can run long after the caller's list is
    // gone. Binary mode writes the bytes unchanged.
    return [files](const std::filesystem::path& directory) {
        for (const file& each : files) {
            std::ofstream(directory / each.name, std::ios::binary) << each.bytes;
        }
    };
}

preparation directory_in_place_of(const std::string& name, std::vector<file> files)
{
    return [name, before = files_before(std::move(files))](const std::filesystem::path& directory) {
        before(directory);
        // The old file must go first, since a directory cannot be created over it. Removing a name
        // that does not exist is no error, so an empty list of files works as well.
        std::filesystem::remove(directory / name);
        std::filesystem::create_directory(directory / name);
    };
}

preparation full_device_in_place_of(const std::string& name, std::vector<file> files)
{
    return [name, before = files_before(std::move(files))](const std::filesystem::path& directory) {
        // The files come before the link: written afterwards, the one called name would follow the
        // link into the device.
        before(directory);
        std::filesystem::remove(directory / name);
        std::filesystem::create_symlink("/dev/full", directory / name);
    };
}

} // namespace tables
