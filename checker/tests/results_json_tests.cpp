// The results of a check as JSON: every text kept byte for byte, every field read back as it was
// written, and a malformed file refused with where it is malformed.
#include "results/json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const tables::row* no_row(std::string_view, std::string_view)
{
    return nullptr;
}

// Every byte alone, and sequences that are nearly UTF-8: overlong, a surrogate, past U+10FFFF,
// cut short; and the UTF-8 of the surrogate that stands for an escaped byte.
std::vector<std::string> odd_texts()
{
    std::vector<std::string> texts;
    for (int byte = 0; byte < 256; ++byte) {
        texts.emplace_back(1, static_cast<char>(byte));
    }
    for (const char* each : {"\xc3\xa9",
                             "\xc0\xaf",
                             "\xed\xa0\x80",
                             "\xed\xb3\xbf",
                             "\xf4\x90\x80\x80",
                             "\xf0\x9f\x98\x80",
                             "\xe2\x82",
                             "a\"b\\c/\x7f",
                             "\\udcff",
                             "\xf4\x8f\xbf\xbf",
                             "\xc2\x9b[2J",
                             "\xe2\x80\xae"}) {
        texts.emplace_back(each);
    }
    return texts;
}

TEST(ResultsJson, KeepsEveryTextByteForByteInValidJson)
{
    check::check_results written;
    for (const std::string& text : odd_texts()) {
        written.students.push_back({.who = {.name = text, .folder = "/class/" + text},
                                    .verdicts = {},
                                    .hints = {text + text}});
    }
    const std::string json = check::results_json(written);
    // Nothing raw but printable ASCII, the newlines between members, and valid UTF-8.
    for (const char c : json) {
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n')
            << "a raw control character " << int(c);
    }
    EXPECT_EQ(json.find('\xff'), std::string::npos);
    EXPECT_EQ(json.find("\xed\xb3\xbf"), std::string::npos);
    // Nor a C1 control character or one that reorders the line, which a terminal acts on.
    EXPECT_EQ(json.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(json.find("\xe2\x80\xae"), std::string::npos);

    const check::check_results read = check::read_results(json, no_row);
    ASSERT_EQ(read.students.size(), written.students.size());
    for (std::size_t i = 0; i < read.students.size(); ++i) {
        EXPECT_EQ(read.students[i].who.name, written.students[i].who.name) << i;
        EXPECT_EQ(read.students[i].who.folder, written.students[i].who.folder) << i;
        EXPECT_EQ(read.students[i].hints, written.students[i].hints) << i;
    }
}

// Control bytes, which a JSON string holds only as escapes.
const std::string controls = "\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x1b\x1f\x7f";

// Every field set to a value of its own, so that one read into another's place shows.
check::program_verdict every_field(const tables::row& row)
{
    judge::difference_window window =
        judge::window_of("first\nexpected\n", "first\nactual" + controls + "\n");
    window.got_more_than = 34;
    judge::failure failed{.brief = "brief",
                          .report = "report\n  lines",
                          .shows_texts = true,
                          .change = "change",
                          .shown = judge::shown_difference{
                              .what = "standard output", .window = window, .note = "note"}};
    judge::outcome result;
    result.ran = false;
    result.not_run_because = "because";
    result.failures = {failed, {.brief = "second", .report = "plain"}};
    result.ending = runner::ending::waiting_for_input;
    result.limit = {.wall_time = 11s,
                    .cpu_time = 12ms,
                    .address_space = 13,
                    .memory = 14,
                    .file_size = 15,
                    .folder = 16,
                    .folder_entries = 17,
                    .output = 18,
                    .processes = 19};
    result.signal = 20;
    result.status = 21;
    result.awaited_a_prompt = true;
    result.stalled_step = 22;
    result.status_differs = true;
    result.reached_process_limit = true;
    result.sanitizer_report = "sanitizer report";
    result.sanitizer_finding = "finding";
    result.source_line = "file.c:23";
    result.wall_time = 24ms;
    result.cpu_time = 25ms;

    check::program_verdict verdict;
    verdict.program = row.program;
    verdict.kind = check::verdict_kind::sanitizer_report;
    verdict.verdict = "sanitizer report";
    verdict.detail = "detail";
    verdict.build = {.what = check::build_result::state::does_not_compile,
                     .executable = "/compiled/x",
                     .compile_command = "gcc x.c",
                     .compiler_errors = "x.c:1: error",
                     .note = "note"};
    verdict.rows = {{.row = &row, .result = result, .given_up = true, .hints = {"hint: 35"}},
                    {.row = &row, .result = {}, .under_the_sanitizers = true}};
    verdict.required_passed = 26;
    verdict.required_rows = 27;
    verdict.choices_differing = 28;
    verdict.choices_not_run = 29;
    verdict.rows_left_out = 30;
    verdict.hung_on = "hung";
    verdict.checked_choices = true;
    verdict.crash_site = "file.c:31";
    verdict.deciding = 1;
    verdict.took = 32ms;
    return verdict;
}

TEST(ResultsJson, ReadsBackEveryFieldItWrote)
{
    const tables::row row =
        tables::as_row("sum_of_three", {tables::required, "small", "1\n", "x\n"});
    const auto find = [&](std::string_view program, std::string_view name) {
        return program == row.program && name == row.name ? &row : nullptr;
    };
    check::check_results written{
        .students = {{.who = {.name = "Ann Smith", .folder = "/class.zip/Ann", .id = "10001"},
                      .verdicts = {every_field(row)},
                      .hints = {"a hint"}}},
        .strict = true,
        .list_choices = true,
        .part = {.k = 2, .n = 3},
        .folders = {"/class"},
        .not_checked = {{.folder = "/class/.git", .why = "hidden"}},
        .notes = {"class.zip: x is not unpacked: it is a FIFO"},
        .took = 33ms};
    const std::string json = check::results_json(written);
    const check::check_results read = check::read_results(json, find);
    // What it writes is all of it: read back, it writes the same.
    EXPECT_EQ(check::results_json(read), json);
    EXPECT_EQ(read.students[0].who.id, "10001");
    EXPECT_EQ(read.notes, written.notes);
    // A file that an earlier check wrote, without the identifiers and the notes, reads as
    // having none.
    std::string earlier = json;
    for (const std::string_view member :
         {"\"id\": \"10001\",\n",
          "\"notes\": [\n    \"class.zip: x is not unpacked: it is a FIFO\"\n  ],\n"}) {
        const std::size_t at = earlier.find(member);
        ASSERT_NE(at, std::string::npos) << member << " in " << json.substr(0, 600);
        earlier.erase(at, member.size());
    }
    const check::check_results before = check::read_results(earlier, find);
    EXPECT_EQ(before.students[0].who.id, "");
    EXPECT_TRUE(before.notes.empty());
    ASSERT_EQ(read.students.size(), 1u);
    ASSERT_EQ(read.students[0].verdicts.size(), 1u);
    const check::program_verdict& verdict = read.students[0].verdicts[0];
    ASSERT_EQ(verdict.rows.size(), 2u);
    EXPECT_EQ(verdict.rows[0].row, &row);
    EXPECT_EQ(verdict.deciding_row(), &verdict.rows[1]);
    const std::vector<judge::failure>& failures = verdict.rows[0].result.failures;
    ASSERT_TRUE(failures[0].shown);
    EXPECT_EQ(failures[0].shown->window.actual.lines,
              std::vector<std::string>{"actual" + controls + "\n"});
    EXPECT_EQ(failures[0].shown->window.got_more_than, 34u);
    EXPECT_FALSE(failures[1].shown);
    EXPECT_EQ(verdict.rows[0].hints, std::vector<std::string>{"hint: 35"});

    // A row that the tables do not have is named.
    try {
        check::read_results(json, no_row);
        ADD_FAILURE() << "a row that is not there was taken";
    } catch (const check::results_error& fault) {
        EXPECT_NE(std::string(fault.what()).find("no row small of sum_of_three"), std::string::npos)
            << fault.what();
    }
}

// The results of a student whose one program failed as written.
check::check_results with_failure(const tables::row& row, judge::failure failed)
{
    check::program_verdict verdict;
    verdict.program = row.program;
    verdict.rows = {{.row = &row}};
    verdict.rows[0].result.failures = {std::move(failed)};
    check::check_results results;
    results.students = {
        {.who = {.name = "ann", .folder = "/class/ann"}, .verdicts = {verdict}, .hints = {}}};
    return results;
}

judge::failure shown_failure(const judge::difference_window& window)
{
    judge::failure failed;
    failed.shown = judge::shown_difference{"standard output", window};
    return failed;
}

// What a program printed is kept as the window of its difference, and a run of bytes that JSON
// escapes six bytes each is written in base64 instead: the window drawn from the file read back
// is the window drawn from the texts, at every width, every byte of every line kept.
TEST(ResultsJson, KeepsTheWindowOfADifferenceCompactly)
{
    const tables::row row =
        tables::as_row("sum_of_three", {tables::required, "small", "1\n", "x\n"});
    const auto find = [&](std::string_view, std::string_view) { return &row; };
    std::string printed;
    for (std::size_t i = 0; printed.size() < 64 * 1024; ++i) {
        printed += i % 200 == 199 ? '\n' : controls[i % controls.size()];
    }
    std::string one_line(64 * 1024, '\x1b');
    one_line[40000] = 'x';
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Sum is 6\n", printed},
        {std::string(64 * 1024, '\x1b'), one_line},
        {"a\nb\n", "a\n" + controls + "\xff\xc3\xa9" + "b\n"}};
    const std::string unshown = check::results_json(with_failure(row, {}));
    for (const auto& [expected, actual] : texts) {
        const judge::difference_window window = judge::window_of(expected, actual);
        const std::string json = check::results_json(with_failure(row, shown_failure(window)));
        // Its fields, and its lines at less than two bytes a byte, where escapes would take six.
        EXPECT_LT(json.size() - unshown.size(), 1000 + judge::size_of(window) * 2);
        const judge::failure read =
            check::read_results(json, find).students[0].verdicts[0].rows[0].result.failures[0];
        ASSERT_TRUE(read.shown);
        EXPECT_EQ(read.shown->window.actual.lines, window.actual.lines);
        for (const std::size_t width : {60, 78, 100, 400}) {
            EXPECT_EQ(judge::difference(read.shown->window, "    ", width),
                      judge::difference(expected, actual, "    ", width));
        }
    }
}

// A window whose place is not within its lines, or whose lines are more than a window keeps,
// or bytes in base64 that base64 does not write, are refused: a report is drawn only from a
// window that a check could have kept.
TEST(ResultsJson, RefusesAWindowThatNoCheckKeeps)
{
    const tables::row row =
        tables::as_row("sum_of_three", {tables::required, "small", "1\n", "x\n"});
    const auto find = [&](std::string_view, std::string_view) { return &row; };
    const std::string json = check::results_json(
        with_failure(row, shown_failure(judge::window_of("a\nb\n", "a\n" + controls))));
    const auto changed = [&](std::string_view from, std::string_view to) {
        std::string edited = json;
        const std::size_t at = edited.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? edited : edited.replace(at, from.size(), to);
    };
    const std::vector<std::string> refused = {
        changed("\"left_out\": 0", "\"left_out\": 1"),
        changed("\"column\": 1", "\"column\": 18446744073709551615"),
        changed("\"line\": 2", "\"line\": 1"),
        changed("\"line_before\": \"a\\n\"", "\"line_before\": \"" + std::string(1000, 'a') + "\""),
        changed("\"base64\": \"", "\"base64\": \"!"),
        changed("\"base64\": \"", "\"base64\": \"AB"),
    };
    for (const std::string& each : refused) {
        EXPECT_THROW(check::read_results(each, find), check::results_error) << each;
    }
    EXPECT_NO_THROW(check::read_results(json, find));
}

TEST(ResultsJson, RefusesAMalformedFileSayingWhere)
{
    struct malformed {
        std::string json;
        std::string said;
    };
    const std::vector<malformed> cases = {
        {"", "line 1, column 1: the file ends early"},
        {"{\"format\": \"check results 2\",\n  \"strict\": 01}", "line 2, column 13: a malformed"},
        {"[1.]", "line 1, column 2: a malformed number"},
        {"[-]", "line 1, column 2: a malformed number"},
        {"[\"\\ud800\"]", "a lone surrogate"},
        {"[\"\\udc41\"]", "a lone surrogate"},
        {"[\"\\u12g4\"]", "line 1, column 7: a malformed \\u escape"},
        {"[\"a\tb\"]", "line 1, column 4: a control character"},
        {"[\"\xff\"]", "line 1, column 3: a byte that is not UTF-8"},
        {"[\"abc", "the file ends inside a string"},
        {"{\"a\" 1}", "line 1, column 6: expected ':'"},
        {"[{\"a\": 1,\n \"b\": 2, \"a\": 3}]", "line 2, column 10: \"a\" a second time"},
        {"{\"a\": 1,}", "line 1, column 9: expected a name"},
        {"[1 2]", "line 1, column 4: expected ',' or ']'"},
        {std::string(100, '[') + std::string(100, ']'), "nested too deeply"},
        {"{\"format\": \"check results 1\", \"strict\": 1}",
         "line 1, column 1: results of an earlier check (\"check results 1\"), which this one does "
         "not read: check the class again"},
        {"{\"format\": \"check results 2\", \"strict\": 1}", "\"strict\" is not true or false"},
        {"{\"format\": \"check results 3\", \"strict\": true}", "not the results of a check"},
    };
    for (const malformed& each : cases) {
        try {
            check::read_results(each.json, no_row);
            ADD_FAILURE() << "taken: " << each.json;
        } catch (const check::results_error& fault) {
            EXPECT_NE(std::string(fault.what()).find(each.said), std::string::npos)
                << each.json << ": " << fault.what();
        }
    }
}

} // namespace
