/*
 * Turns tables of rows into running tests. table() ties each row to its program and records it in
 * one map for the whole process; gtest hands the tied rows to the two parameterized tests, whose
 * check() runs a row through run_row and turns the outcome into gtest failures or a skip. The
 * preparations are closures that own their file lists, so they can run long after the table that
 * made them was built.
 */
#include "harness.hpp"

#include "core.hpp"
#include "difference.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace harness {

// The text is empty when first is above last; numbered("n", 1, 2, ";") gives "n1;n2;".
std::string numbered(std::string_view before, int first, int last, std::string_view after)
{
    std::string text;
    for (int i = first; i <= last; ++i) {
        text.append(before).append(std::to_string(i)).append(after);
    }
    return text;
}

std::string typed(const std::vector<long>& numbers)
{
    std::string text;
    for (const long number : numbers) {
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
    return [files](const std::filesystem::path& directory) {
        for (const file& each : files) {
            // Binary mode keeps the bytes as given, and the temporary stream is closed at the end
            // of the statement, so the file is complete before the program starts.
            std::ofstream(directory / each.name, std::ios::binary) << each.bytes;
        }
    };
}

preparation directory_in_place_of(const std::string& name, std::vector<file> files)
{
    // The given files go in first: one of them may bear this very name, and remove clears it so
    // that the directory can take its place. Removing a name that is not there is no error.
    return [name, before = files_before(std::move(files))](const std::filesystem::path& directory) {
        before(directory);
        std::filesystem::remove(directory / name);
        std::filesystem::create_directory(directory / name);
    };
}

preparation full_device_in_place_of(const std::string& name, std::vector<file> files)
{
    return [name, before = files_before(std::move(files))](const std::filesystem::path& directory) {
        before(directory);
        std::filesystem::remove(directory / name);
        // Creating the link fails if the name still exists, hence the remove before it.
        std::filesystem::create_symlink("/dev/full", directory / name);
    };
}

namespace {

// Built on first use, so a call to table() finds the map ready however early it comes.
std::map<std::string, program_rows>& rows_so_far()
{
    static std::map<std::string, program_rows> rows;
    return rows;
}

template <typename Row>
void record(std::vector<Row>& recorded, const Row& row)
{
    // Rows are told apart by name alone: the first of a name is kept.
    const bool known = std::any_of(
        recorded.begin(), recorded.end(), [&](const Row& each) { return each.name == row.name; });
    if (!known) {
        recorded.push_back(row);
    }
}

} // namespace

const std::map<std::string, program_rows>& recorded_rows()
{
    return rows_so_far();
}

std::vector<program_dialogue> table(std::string_view program, const std::vector<dialogue>& rows)
{
    std::vector<program_dialogue> tests;
    for (const auto& row : rows) {
        tests.push_back({std::string(program), row});
    }
    // The overload below does the recording; the stepwise table() has no such partner and records
    // in its own loop.
    return table(tests);
}

std::vector<program_dialogue> table(const std::vector<program_dialogue>& rows)
{
    for (const auto& test : rows) {
        record(rows_so_far()[test.program].dialogues, test.row);
    }
    return rows;
}

std::vector<program_stepwise> table(std::string_view program, const std::vector<stepwise>& rows)
{
    std::vector<program_stepwise> tests;
    for (const auto& row : rows) {
        record(rows_so_far()[std::string(program)].stepwise_rows, row);
        tests.push_back({std::string(program), row});
    }
    return tests;
}

namespace {

// The programs under test are taken to be built like the tests themselves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool built_with_address_sanitizer = true;
#elif defined(__has_feature)
constexpr bool built_with_address_sanitizer = __has_feature(address_sanitizer);
#else
constexpr bool built_with_address_sanitizer = false;
#endif

// The skip returns from this function only, so callers do nothing after it. ADD_FAILURE does not
// stop the test, so one run reports every failure of the row.
void report(const outcome& result)
{
    if (!result.ran) {
        GTEST_SKIP() << result.not_run_because;
    }
    for (const failure& each : result.failures) {
        if (each.shows_texts) {
            ADD_FAILURE() << each.report << "  (" << legend << ")";
        } else {
            ADD_FAILURE() << each.report;
        }
    }
}

} // namespace

void check(const program_dialogue& test)
{
    // The trace is added to each failure raised until check returns.
    SCOPED_TRACE(test.program + " with input \"" + escaped(test.row.input) + "\"");
    report(run_row(test.row, {program_path(test.program), built_with_address_sanitizer}));
}

void check(const program_stepwise& test)
{
    SCOPED_TRACE(test.program + ", answering step by step");
    report(run_row(test.row, {program_path(test.program), built_with_address_sanitizer}));
}

void PrintTo(const program_dialogue& test, std::ostream* out)
{
    *out << test.program << ", " << test.row.name;
}

void PrintTo(const program_stepwise& test, std::ostream* out)
{
    *out << test.program << ", " << test.row.name;
}

TEST_P(Dialogue, runs)
{
    check(GetParam());
}

TEST_P(Stepwise, waits_at_each_prompt)
{
    check(GetParam());
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Dialogue);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Stepwise);

} // namespace harness
