// The registry refuses a table that gives a program's row twice, or a row of no program.
#include "tables/registry.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Registry, refuses_a_row_name_given_twice_for_a_program)
{
    const tables::dialogue once = {required, "small", "1\n2\n3\n", "6\n"};
    std::vector<tables::table> given = {{"sum_of_three", tables::rows_of("sum_of_three", {once})},
                                        {"write_errors", tables::rows_of("sum_of_three", {once})}};
    EXPECT_THROW(tables::checked(given), std::logic_error);
    // The same name for two programs is two rows.
    given[1] = {"write_errors", tables::rows_of("name_echo", {once})};
    EXPECT_EQ(tables::checked(given).size(), 2u);
}

TEST(Registry, refuses_a_row_of_no_program)
{
    EXPECT_THROW(tables::checked({{"sum_of_four",
                                   tables::rows_of("sum_of_four", {{choice, "small", "", ""}})}}),
                 std::logic_error);
}

TEST(Registry, every_program_of_the_list_has_a_table)
{
    std::set<std::string> with_rows;
    for (const tables::table& each : tables::all_tables()) {
        for (const tables::row& row : each.rows) {
            with_rows.insert(row.program);
        }
    }
    for (const tables::program& listed : tables::all_programs()) {
        EXPECT_TRUE(with_rows.contains(std::string(listed.name))) << listed.name;
    }
    EXPECT_EQ(tables::all_programs().size(), 77u);
}

} // namespace
