// The sessions of ./run --example: each typed answer marked where it is typed, an output without
// a final newline marked, and the rows chosen and counted as the page says.
#include "examples/sessions.hpp"
#include "tables/registry.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::string_literals;

// One row to show and the whole text expected for it, compared byte for byte.
struct session_case {
    // Ends the test's name through the lambda that closes the suite, so it must be unique there
    // and made of letters, digits and underscores.
    const char* name;
    tables::row row;
    std::string shown;
};

class Session : public testing::TestWithParam<session_case> {};

TEST_P(Session, marks_what_is_typed_and_what_is_not_printed)
{
    EXPECT_EQ(examples::session(GetParam().row, {}), GetParam().shown);
}

// A row that pairs each prompt with the answer typed at it; rest is what the program prints after
// the last answer. The fixed name two_numbers is why these cases expect the heading "── two
// numbers ──", its underscores shown as spaces.
tables::row stepwise(std::vector<tables::step> steps, std::string rest)
{
    return tables::as_row("sum_of_three", tables::stepwise{required, "two_numbers", steps, rest});
}

tables::row dialogue(const tables::dialogue& written)
{
    return tables::as_row("sum_of_three", written);
}

// In the expected texts ⟪⟫ encloses what is typed and ⟨⟩ a remark. The input "1\n two\tx\\\n"
// makes two answers: each newline ends one and is not shown, the leading space stays, the tab
// becomes → and the backslash is doubled. The binary file needs its s suffix, since a plain
// literal would end at the first null and give 1 byte instead of 4.
INSTANTIATE_TEST_SUITE_P(
    cases, Session,
    testing::Values(
        session_case{"answers_after_their_prompts",
                     stepwise({{"First: ", "4\n"}, {"Second: ", "5\n"}}, "Sum 9\n"),
                     "── two numbers ──\nFirst: ⟪4⟫\nSecond: ⟪5⟫\nSum 9\n"},
        session_case{"an_ending_without_newline",
                     stepwise({{"First: ", "4\n"}}, "Sum 9"),
                     "── two numbers ──\nFirst: ⟪4⟫\nSum 9⟨no final newline⟩\n"},
        // A prompt that ends the output is followed by nothing typed, not by a newline.
        session_case{"a_last_answer_without_enter",
                     stepwise({{"First: ", "4"}, {"Second: ", ""}}, ""),
                     "── two numbers ──\nFirst: ⟪4⟫⟨no Enter⟩Second: ⟨no final newline⟩\n"},
        session_case{"a_dialogue_typed_at_once_with_its_status_and_errors",
                     dialogue({required, "malformed", "1\n two\tx\\\n", "A: B: ", 1, "bad\n"}),
                     "── malformed ──\ntyped at once: ⟪1⟫ ⟪ two→x\\\\⟫\n"
                     "A: B: ⟨no final newline⟩\n⟨exit status 1⟩\n⟨on standard error⟩\n  bad\n"},
        session_case{"a_dialogue_with_nothing_typed_that_prints_nothing",
                     dialogue({required, "quiet", "", ""}),
                     "── quiet ──\nnothing typed\n⟨it prints nothing⟩\n"},
        session_case{
            "the_files_left_text_and_binary",
            dialogue({required,
                      "files",
                      "2\n",
                      "Saved\n",
                      0,
                      "",
                      {{"even.txt", "Even:\n2\n"}, {"words", "\x02\0\0\0"s}}}),
            "── files ──\ntyped at once: ⟪2⟫\nSaved\n⟨it leaves the file even.txt, 8 bytes:⟩\n"
            "  Even:\n  2\n⟨it leaves the file words, 4 bytes:⟩\n  \\x02\\x00\\x00\\x00\n"}),
    [](const testing::TestParamInfo<session_case>& info) { return std::string(info.param.name); });

// The names in the headings of the page's sessions, "── NAME ──" each on a line of its own.
std::vector<std::string> headings(const std::string& page)
{
    const std::string rule = "── ";
    const std::string end = " ──";
    std::vector<std::string> found;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        // The two marks may share a space: "── ──" has 13 bytes and passes both tests, but the
        // marks take 7 bytes each. Without the size check the length below would wrap around and a
        // false name be found.
        if (line.starts_with(rule) && line.ends_with(end) &&
            line.size() > rule.size() + end.size()) {
            found.push_back(line.substr(rule.size(), line.size() - rule.size() - end.size()));
        }
    }
    return found;
}

// The page without the escapes that make a terminal show text in bold and then not.
std::string without_bold(std::string page)
{
    for (const std::string escape : {"\033[1m", "\033[22m"}) {
        // Erasing moves the rest of the page up to at, so the search goes on from there and finds
        // an escape that directly follows another.
        for (auto at = page.find(escape); at != std::string::npos; at = page.find(escape, at)) {
            page.erase(at, escape.size());
        }
    }
    return page;
}

// The step-by-step row leads although it is given last; short, with one line typed, precedes long,
// with three. The row longest, with four, gets no heading, nor do the choice and the row whose
// output is computed.
TEST(Page, shows_step_by_step_rows_first_then_the_shortest_dialogues)
{
    const std::vector<tables::row> rows = {
        dialogue({required, "long", "1\n2\n3\n", "Sum is 6\n"}),
        dialogue({required, "short", "1\n", "Sum is 1\n"}),
        dialogue({choice, "a_choice", "", ""}),
        dialogue({.kind = required,
                  .name = "at_run_time",
                  .input = "",
                  .output = "",
                  .output_from = [](const std::string& printed) { return printed; }}),
        dialogue({required, "longest", "1\n2\n3\n4\n", "Sum is 10\n"}),
        tables::as_row("sum_of_three", tables::stepwise{required, "step", {{"A: ", "1\n"}}, ""}),
    };
    std::vector<const tables::row*> given;
    // The reference matters: with a copy, each pointer would lead to a loop variable that is gone.
    for (const tables::row& row : rows) {
        given.push_back(&row);
    }
    const std::string page = examples::page("sum_of_three", "basics", given, {});
    EXPECT_EQ(headings(page), (std::vector<std::string>{"step", "short", "long"}));
    EXPECT_NE(page.find("sum_of_three: 3 of the 4 sessions that its tables pin."),
              std::string::npos)
        << page;
    // The newline in front ties the count to the start of a line, so that "11 more" could not pass
    // for "1 more".
    EXPECT_NE(page.find("\n1 more session in tables/basics/;"), std::string::npos) << page;
    EXPECT_NE(page.find("\n1 session of its tables cannot be shown here"), std::string::npos)
        << page;
}

// On a terminal the answers are bold as well: the page is the same once that is taken away.
TEST(Page, of_every_program_reads_the_same_without_bold)
{
    for (const tables::program& program : tables::all_programs()) {
        std::vector<const tables::row*> rows;
        for (const tables::table& table : tables::all_tables()) {
            for (const tables::row& row : table.rows) {
                // Rows are matched by their own program, not by the table's name, because a table
                // may hold rows of several programs.
                if (row.program == program.name) {
                    // The pointers are used after both loops have ended, so the rows of all_tables
                    // must outlive them.
                    rows.push_back(&row);
                }
            }
        }
        const std::string plain = examples::page(program.name, program.folder, rows, {});
        const std::string bold_page =
            examples::page(program.name, program.folder, rows, {.bold = true});
        EXPECT_EQ(without_bold(bold_page), plain) << program.name;
        // A page without any heading passes only if it says that sessions cannot be shown, so an
        // empty page fails.
        EXPECT_TRUE(!headings(plain).empty() || plain.find("cannot be shown") != std::string::npos)
            << program.name << ":\n"
            << plain;
    }
}

} // namespace
