// The class's grid at a terminal's width: every line within it, every program's name in full
// over its column, a line per student in each block of columns. The class's web page: names and
// texts as text on it, never markup.
#include "reports/files/csv.hpp"
#include "reports/files/html.hpp"
#include "reports/files/junit.hpp"
#include "reports/terminal/check_report.hpp"
#include "reports/terminal/grid.hpp"

#include "text/text.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A class checked for programs of these names, each student failing in another way.
std::vector<check::student_verdicts> class_of(const std::vector<std::string>& students,
                                              const std::vector<std::string>& programs)
{
    constexpr std::array kinds = {check::verdict_kind::passes,
                                  check::verdict_kind::wrong_output,
                                  check::verdict_kind::hangs,
                                  check::verdict_kind::misnamed,
                                  check::verdict_kind::missing};
    std::vector<check::student_verdicts> all;
    for (std::size_t s = 0; s < students.size(); ++s) {
        check::student_verdicts one;
        one.who = {.name = students[s], .folder = "/class/" + students[s]};
        for (std::size_t p = 0; p < programs.size(); ++p) {
            check::program_verdict verdict;
            verdict.program = programs[p];
            verdict.kind = kinds[(s + p) % kinds.size()];
            one.verdicts.push_back(std::move(verdict));
        }
        all.push_back(std::move(one));
    }
    return all;
}

std::vector<std::string> many_programs()
{
    std::vector<std::string> programs;
    for (int i = 0; i < 40; ++i) {
        programs.push_back("program_with_a_name_of_forty_one_chars_" + std::to_string(10 + i));
    }
    programs.push_back("sum_of_three");
    return programs;
}

struct grid_case {
    std::vector<std::string> students;
    std::vector<std::string> programs;
    std::size_t width;
};

class grid_at_width : public testing::TestWithParam<grid_case> {};

TEST_P(grid_at_width, keeps_within_the_width_with_every_name_and_student)
{
    const grid_case& given = GetParam();
    std::ostringstream out;
    check::print_grid(out, class_of(given.students, given.programs), given.width);
    const std::vector<std::string> lines = lines_of(out.str());
    for (const std::string& line : lines) {
        EXPECT_LE(text::columns(line), given.width) << line;
    }
    for (const std::string& program : given.programs) {
        const bool headed = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.ends_with(" " + program);
        });
        EXPECT_TRUE(headed) << program << " heads no column";
    }
    const auto headings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("student ");
    });
    for (const std::string& student : given.students) {
        const auto shown = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(student.substr(0, 5));
        });
        EXPECT_EQ(shown, headings) << student << " lacks a line in a block";
    }
}

INSTANTIATE_TEST_SUITE_P(
    classes, grid_at_width,
    testing::Values(
        grid_case{{"ann", "bob"}, {"sum_of_three", "hello_greeting"}, 80},
        grid_case{
            {"ann", "a_student_whose_folder_has_a_very_long_name_indeed"}, many_programs(), 80},
        grid_case{{"ann", "bob", "cid"}, many_programs(), 100},
        grid_case{{"ann"}, many_programs(), 60},
        // 学生, an emoji and a combining accent: names of wide and narrow characters.
        grid_case{{"\xe5\xad\xa6\xe7\x94\x9f", "\xf0\x9f\x98\x80", "e\xcc\x81mile", "ann"},
                  many_programs(),
                  80}));

// A name of wide characters takes its columns on the terminal, and every line's score and cells
// start where the other students' do.
TEST(grid, lines_up_wide_names_as_a_terminal_draws_them)
{
    std::ostringstream out;
    check::print_grid(
        out,
        class_of({"\xe5\xad\xa6\xe7\x94\x9f\xe5\xad\xa6\xe7\x94\x9f", "e\xcc\x81mile", "ann"},
                 {"a", "b"}),
        80);
    const std::vector<std::string> lines = lines_of(out.str());
    for (const std::string line :
         {"student   score  |  |",
          "\xe5\xad\xa6\xe7\x94\x9f\xe5\xad\xa6\xe7\x94\x9f    1/2  .  W  1 wrong output",
          "e\xcc\x81mile       0/2  W  H  1 hang, 1 wrong output",
          "ann         0/2  H  N  1 hang, 1 misnamed"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                            << out.str();
    }
}

TEST(grid, gives_each_student_a_score_and_the_failures_by_kind)
{
    std::ostringstream out;
    check::print_grid(out, class_of({"ann", "bob"}, {"a", "b", "c", "d", "e"}), 80);
    const std::vector<std::string> lines = lines_of(out.str());
    EXPECT_NE(
        std::find(lines.begin(),
                  lines.end(),
                  "ann        1/5  .  W  H  N  -  1 hang, 1 wrong output, 1 misnamed, 1 missing"),
        lines.end())
        << out.str();
    EXPECT_NE(
        std::find(lines.begin(),
                  lines.end(),
                  "bob        1/5  W  H  N  -  .  1 hang, 1 wrong output, 1 misnamed, 1 missing"),
        lines.end())
        << out.str();
}

// A program that passes its required row, prints another text than ours on an open row, and
// hangs on an open row whose ending is required: the hang counts, the other text only with
// --strict, in the JUnit XML as in the verdict.
TEST(junit, fails_the_rows_that_count_as_the_verdict_does)
{
    const tables::row required =
        tables::as_row("sum_of_three", {tables::required, "r", "1\n", "x"});
    const tables::row open = tables::as_row("sum_of_three", {tables::choice, "o", "2\n", "y"});
    const tables::row ending = tables::with_ending_required(
        tables::as_row("sum_of_three", {tables::choice, "e", "", "z"}));
    judge::outcome passed;
    passed.ran = true;
    judge::outcome other_text = passed;
    other_text.failures = {{.brief = "another text", .report = "another text"}};
    judge::outcome hung = other_text;
    hung.ending = runner::ending::cpu_time;
    check::program_verdict verdict;
    verdict.program = "sum_of_three";
    verdict.kind = check::verdict_kind::hangs;
    verdict.rows = {{.row = &required, .result = passed},
                    {.row = &open, .result = other_text},
                    {.row = &ending, .result = hung}};
    for (const bool strict : {false, true}) {
        const check::check_results results{
            .students = {{.who = {.name = "ann", .folder = "/class/ann"},
                          .verdicts = {verdict},
                          .hints = {}}},
            .strict = strict};
        const std::string xml = check::junit_xml(results);
        const std::string failures = strict ? "2" : "1";
        EXPECT_NE(xml.find("tests=\"3\" failures=\"" + failures + "\" skipped=\"0\""),
                  std::string::npos)
            << xml;
        EXPECT_EQ(xml.find("not counted") != std::string::npos, !strict) << xml;
        EXPECT_NE(check::class_csv(results).find("ann,,sum_of_three,hangs,"), std::string::npos);
    }
}

// A folder's report at the narrowest width and a usual one: the input of the row behind a verdict,
// the hints of a folder and a compile's line, each of one word wider than the width, keep within
// it, and what is cut says its size.
TEST(student_report, keeps_within_the_width)
{
    const std::string folder = "/class/" + std::string(90, 'f');
    const tables::row long_input = tables::as_row(
        "sum_of_three", {tables::required, "long_input", std::string(205, '7') + "\n", "x"});
    check::program_verdict differs;
    differs.program = "sum_of_three";
    differs.kind = check::verdict_kind::wrong_output;
    differs.verdict = "wrong output";
    differs.build.what = check::build_result::state::ready;
    judge::outcome another_text;
    another_text.failures = {{.brief = "another text", .report = "another text"}};
    differs.rows = {{.row = &long_input, .result = another_text}};
    differs.deciding = 0;
    check::program_verdict broken;
    broken.program = "sign_of_number";
    broken.kind = check::verdict_kind::does_not_compile;
    broken.verdict = "does not compile";
    broken.build.what = check::build_result::state::does_not_compile;
    broken.build.compile_command = "in " + folder + ": gcc -std=c17 sign_of_number.c";
    broken.build.compiler_errors = "sign_of_number.c:7:5: error: expected ';'\n";
    const check::check_results results{
        .students = {{.who = {.name = "ann", .folder = folder},
                      .verdicts = {differs, broken},
                      .hints = {"Function_Table_Calculator.cpp may be function_table_calculator: "
                                "name it function_table_calculator.cpp to have it checked",
                                folder + "/notes.c is a FIFO, not a file: it is not taken"}}},
        .folders = {folder}};
    for (const std::size_t width : {std::size_t{60}, std::size_t{80}}) {
        std::ostringstream out;
        check::print_check(out, results, width, std::nullopt);
        for (const std::string& line : lines_of(out.str())) {
            EXPECT_LE(text::columns(line), width) << line;
        }
        EXPECT_NE(out.str().find("(206 bytes in all)"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("function_table_calculator.cpp to have it checked"),
                  std::string::npos)
            << out.str();
    }
}

TEST(grid, shows_an_empty_name_as_no_name)
{
    std::ostringstream out;
    check::print_grid(out, class_of({"", "ann"}, {"sum_of_three"}), 80);
    EXPECT_NE(out.str().find("\n(no name)    1/1  .  all pass\n"), std::string::npos) << out.str();
}

// Texts that would act on a terminal: every byte alone, a C1 control character and characters
// that reorder the line as UTF-8, and what text::safe and text::harmless make of each.
std::vector<std::string> acting_texts()
{
    std::vector<std::string> texts = {"\xc2\x9b[2J",
                                      "a\xe2\x80\xae"
                                      "b",
                                      "\xe2\x81\xa6",
                                      "\\x1b"};
    for (int byte = 0; byte < 256; ++byte) {
        texts.push_back("a" + std::string(1, static_cast<char>(byte)) + "\\");
    }
    for (std::size_t i = 0, given = texts.size(); i < given; ++i) {
        texts.push_back(text::safe(texts[i]));
        texts.push_back(text::harmless(texts[i]));
    }
    return texts;
}

// Whether a text holds what a terminal would act on: a control character but the newline, a
// character that reorders the line, or bytes that are not UTF-8.
bool acts_on_a_terminal(std::string_view shown)
{
    while (!shown.empty()) {
        const text::utf8_character next = text::first_character(shown);
        if (next.length == 0 || (next.code != '\n' && text::is_control_or_reordering(next.code))) {
            return true;
        }
        shown.remove_prefix(next.length);
    }
    return false;
}

TEST(harmless, leaves_nothing_that_acts_and_what_it_made_or_safe_made_as_it_is)
{
    for (const std::string& given : acting_texts()) {
        const std::string harmless = text::harmless(given);
        EXPECT_FALSE(acts_on_a_terminal(harmless)) << text::escaped(given);
        EXPECT_EQ(text::harmless(harmless), harmless) << text::escaped(given);
        EXPECT_EQ(text::harmless(text::safe(given)), text::safe(given)) << text::escaped(given);
        const std::string field = check::csv_field(given);
        EXPECT_FALSE(acts_on_a_terminal(field) || field.find('\n') != std::string::npos)
            << text::escaped(given);
    }
    EXPECT_EQ(text::harmless("a\\b\n\x1b"), "a\\b\n\\x1b");
    EXPECT_EQ(check::csv_field("\tsum, \"total\"\n"), "\"\\x09sum, \"\"total\"\"\\x0a\"");
}

// Where a name or a text of the class would stand on the page, and what the page must show.
struct page_case {
    std::string given;
    std::string shown;
};

TEST(page, shows_names_and_texts_as_text_never_as_markup)
{
    const std::vector<page_case> cases = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a&amp;b \"c\" 'd'", "a&amp;amp;b &quot;c&quot; &#39;d&#39;"},
        {"</td></tr></table><img src=x>", "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;img src=x&gt;"},
    };
    for (const page_case& each : cases) {
        std::vector<check::student_verdicts> students =
            class_of({each.given}, {"sum_of_three", "name_echo"});
        students[0].hints = {each.given};
        students[0].verdicts[1].verdict = each.given;
        students[0].verdicts[1].detail = each.given;
        const std::string page = check::class_page({.students = students});
        EXPECT_EQ(page.find(each.given), std::string::npos) << page;
        // The name in the grid, its section and a cell's title; the hint; the verdict in the
        // student's table and over its difference; the detail.
        std::size_t count = 0;
        for (std::size_t at = page.find(each.shown); at != std::string::npos;
             at = page.find(each.shown, at + 1)) {
            ++count;
        }
        EXPECT_GE(count, 7u) << page;
    }
}

// Each on a line of its own, as the terminal shows it, a newline in its name shown as \x0a.
TEST(page, names_the_folders_of_the_class_that_are_not_checked)
{
    const std::string page =
        check::class_page({.students = class_of({"ann"}, {"sum_of_three"}),
                           .not_checked = {{.folder = "/class/<b>linked\nname",
                                            .why = "a link to a folder, not followed"}}});
    EXPECT_NE(page.find("<li>/class/&lt;b&gt;linked\\x0aname is not checked: a link to a "
                        "folder, not followed</li>"),
              std::string::npos)
        << page;
}

TEST(page, shows_a_name_as_the_terminal_does_and_no_control_character)
{
    std::vector<check::student_verdicts> students = class_of({"esc\x1b[31m"}, {"sum_of_three"});
    students[0].verdicts[0].detail = "car\rriage";
    const std::string page = check::class_page({.students = students});
    EXPECT_NE(page.find(">esc\\x1b[31m<"), std::string::npos) << page;
    EXPECT_NE(page.find("car\xef\xbf\xbdriage"), std::string::npos) << page;
    EXPECT_EQ(page.find_first_of("\x1b\r"), std::string::npos) << page;
}

} // namespace
