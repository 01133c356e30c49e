// The tables read as GoogleTest tests: one test per row, PROGRAM/Dialogue.runs/ROW for a row
// typed at once, PROGRAM/Stepwise.waits_at_each_prompt/ROW for a row answered step by step
// (PROGRAM standing for the table's name). Run with --ctest-file FILE, it writes instead the
// CTest script that adds each test with its labels: the row's program, the program's folder,
// and the table's name where that is not a program.
#include "judge/judge.hpp"
#include "judge/sanitizer_report.hpp"
#include "runner/process.hpp"
#include "runner/tool.hpp"
#include "tables/registry.hpp"
#include "text/text.hpp"

#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

std::string suite_of(const tables::table& table, const tables::row& row)
{
    return table.name + (row.step_by_step ? "/Stepwise" : "/Dialogue");
}

std::string test_of(const tables::row& row)
{
    return std::string(row.step_by_step ? "waits_at_each_prompt/" : "runs/") + row.name;
}

class row_test : public testing::Test {
public:
    explicit row_test(const tables::row& row)
        : row(row)
    {
    }

    void TestBody() override
    {
        SCOPED_TRACE(row.program + (row.step_by_step
                                        ? ", answering step by step"
                                        : " with input \"" + text::escaped(row.input()) + "\""));
        const judge::outcome result =
            judge::run_row(row,
                           {.executable = runner::program_path(row.program),
                            .sanitized = judge::built_with_sanitizers,
                            .detect_leaks = true});
        if (!result.ran) {
            GTEST_SKIP() << result.not_run_because;
        }
        for (const judge::failure& each : result.failures) {
            if (each.shows_texts) {
                ADD_FAILURE() << each.report << "  (" << text::legend << ")";
            } else {
                ADD_FAILURE() << each.report;
            }
        }
    }

private:
    const tables::row& row;
};

void register_tests()
{
    for (const tables::table& table : tables::all_tables()) {
        for (const tables::row& row : table.rows) {
            testing::RegisterTest(suite_of(table, row).c_str(),
                                  test_of(row).c_str(),
                                  nullptr,
                                  nullptr,
                                  __FILE__,
                                  __LINE__,
                                  [&row]() -> testing::Test* { return new row_test(row); });
        }
    }
}

// A CMake bracket argument, which holds any text but its own closing bracket.
std::string bracketed(const std::string& text)
{
    return "[==[" + text + "]==]";
}

bool write_ctest_file(const char* path)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ofstream out(path);
    for (const tables::table& table : tables::all_tables()) {
        for (const tables::row& row : table.rows) {
            const std::string name = suite_of(table, row) + "." + test_of(row);
            std::string labels =
                row.program + ";" + std::string(tables::find_program(row.program)->folder);
            if (tables::find_program(table.name) == nullptr) {
                labels += ";" + table.name;
            }
            out << "add_test(" << bracketed(name) << " " << bracketed(self) << " "
                << bracketed("--gtest_filter=" + name) << ")\n"
                << "set_tests_properties(" << bracketed(name) << " PROPERTIES LABELS "
                << bracketed(labels) << " SKIP_REGULAR_EXPRESSION " << bracketed("\\[  SKIPPED \\]")
                << ")\n";
        }
    }
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    runner::reserve_standard_streams();
    runner::ignore_broken_pipes();
    try {
        tables::all_tables();
    } catch (const std::logic_error& fault) {
        std::cerr << "table_tests: the tables are at fault: " << fault.what() << "\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--ctest-file") == 0) {
        return write_ctest_file(argv[2]) ? 0 : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    register_tests();
    return RUN_ALL_TESTS();
}
