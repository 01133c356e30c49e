#include "harness.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace harness {

namespace {

// The text around offset, escaped and quoted, with the column of the byte at offset in it.
struct excerpt {
    std::string shown;
    std::size_t marker = 0;
};

excerpt around(std::string_view text, std::size_t offset)
{
    constexpr std::size_t before = 60;
    constexpr std::size_t after = 60;
    const std::size_t begin = offset > before ? offset - before : 0;
    const std::size_t end = std::min(text.size(), offset + after);
    excerpt part;
    part.shown = begin > 0 ? "..." : "";
    part.shown += '"';
    part.shown += escaped(text.substr(begin, offset - begin));
    part.marker = part.shown.size();
    part.shown += escaped(text.substr(offset, end - offset));
    part.shown += '"';
    if (end < text.size()) {
        part.shown += "...";
    }
    return part;
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual)
{
    if (expected == actual) {
        return testing::AssertionSuccess();
    }
    const auto [at_expected, at_actual] =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const auto offset = static_cast<std::size_t>(at_expected - expected.begin());
    const std::string_view before = expected.substr(0, offset);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto last_newline = before.rfind('\n');
    const auto column = last_newline == std::string_view::npos ? offset + 1 : offset - last_newline;

    const excerpt wanted = around(expected, offset);
    const excerpt got = around(actual, offset);
    std::ostringstream report;
    report << "texts differ at byte " << offset << " (line " << line << ", column " << column
           << "); expected " << expected.size() << " bytes, got " << actual.size() << "\n"
           << "  expected: " << wanted.shown << "\n"
           << "            " << std::string(wanted.marker, ' ') << "^\n"
           << "  actual:   " << got.shown << "\n"
           << "            " << std::string(got.marker, ' ') << "^";
    return testing::AssertionFailure() << report.str();
}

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
            std::ofstream(directory / each.name, std::ios::binary) << each.bytes;
        }
    };
}

preparation directory_in_place_of(const std::string& name, std::vector<file> files)
{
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
        std::filesystem::create_symlink("/dev/full", directory / name);
    };
}

std::vector<program_dialogue> table(std::string_view program, const std::vector<dialogue>& rows)
{
    std::vector<program_dialogue> tests;
    for (const auto& row : rows) {
        tests.push_back({std::string(program), row});
    }
    return tests;
}

std::vector<program_stepwise> table(std::string_view program, const std::vector<stepwise>& rows)
{
    std::vector<program_stepwise> tests;
    for (const auto& row : rows) {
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

void expect_ended_by_itself(const run_result& result, const std::vector<step>& steps,
                            const run_options& options)
{
    if (result.timed_out) {
        ADD_FAILURE() << "the program did not end within its time limit";
    }
    if (result.too_much_output) {
        ADD_FAILURE() << "the program printed more than " << options.output_limit << " bytes";
    }
    if (result.signal != 0) {
        ADD_FAILURE() << "the program was ended by signal " << result.signal << " ("
                      << strsignal(result.signal) << ")";
    }
    if (result.stalled_step >= 0 && steps.size() > 1) {
        const auto& waited = steps[static_cast<std::size_t>(result.stalled_step)];
        ADD_FAILURE() << "step " << result.stalled_step + 1 << ": the answer \""
                      << escaped(waited.answer)
                      << "\" was never sent, because the program did not print \""
                      << escaped(waited.output) << "\" before it stopped or ran out of time";
    }
}

void expect_outcome(const run_result& result, std::string_view output, std::string_view errors,
                    int status)
{
    EXPECT_TRUE(same_bytes(output, result.output)) << "in standard output";
    EXPECT_TRUE(same_bytes(errors, result.errors)) << "in standard error";
    if (result.signal == 0 && !result.timed_out) {
        EXPECT_EQ(status, result.status) << "exit status";
    }
}

} // namespace

void check(const program_dialogue& test)
{
    const dialogue& row = test.row;
    if (row.memory_limit > 0 && built_with_address_sanitizer) {
        GTEST_SKIP() << "a program built with AddressSanitizer cannot start with its memory "
                        "limited";
    }
    SCOPED_TRACE(test.program + " with input \"" + escaped(row.input) + "\"");
    const temporary_directory directory;
    if (row.prepare) {
        row.prepare(directory.path());
    }
    const std::vector<step> steps = {{"", row.input}};
    const run_options options = {.time_limit = row.time_limit,
                                 .directory = directory.path(),
                                 .output_path = row.output_path,
                                 .memory_limit = row.memory_limit,
                                 .input_path = row.input_path,
                                 .closed = row.closed};
    const run_result result = run(test.program, steps, options);
    expect_ended_by_itself(result, steps, options);
    expect_outcome(result, row.output, row.errors, row.status);
    for (const file& expected : row.files) {
        const auto path = directory.path() / expected.name;
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << "the program left no file " << expected.name;
            continue;
        }
        EXPECT_TRUE(same_bytes(expected.bytes, read_file(path))) << "in the file " << expected.name;
    }
}

void check(const program_stepwise& test)
{
    const stepwise& row = test.row;
    SCOPED_TRACE(test.program + ", answering step by step");
    const temporary_directory directory;
    std::string output;
    for (const step& each : row.steps) {
        output += each.output;
    }
    output += row.rest;
    const run_options options = {.directory = directory.path()};
    const run_result result = run(test.program, row.steps, options);
    expect_ended_by_itself(result, row.steps, options);
    expect_outcome(result, output, row.errors, row.status);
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
