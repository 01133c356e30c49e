#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

using namespace std::string_literals;

const std::string prompt = "Enter something: ";

// What the program prints for a stored text.
std::string echo(const std::string& text)
{
    return prompt + "You entered \"" + text + "\n\"";
}

const std::string letters = "abcdefghijklmnopqrstuvwxyz";
const std::string line_99 = letters + letters + letters + letters.substr(0, 21);

const std::vector<tables::dialogue> rows = {
    {required, "hello", "hello\n", echo("hello")},
    {required,
     "spaces_and_punctuation_kept",
     "  two words, \"quoted\"\t \n",
     echo("  two words, \"quoted\"\t ")},
    {required, "empty_line", "\n", echo("")},
    {required, "only_the_first_line_is_read", "one\ntwo\n", echo("one")},
    {required, "last_line_without_newline", "end", echo("end")},
    {required, "99_characters", line_99 + "\n", echo(line_99)},
    {required, "longer_line_echoes_its_first_99_characters", line_99 + "XYZ\n", echo(line_99)},
    // The field holds no text then: nothing outside it may be read, whatever is printed.
    tables::with_ending_required({choice, "end_of_input_at_once", "", prompt}),
    // A NUL byte is no text character: the line is not echoed up to it.
    {choice,
     "a_nul_byte_inside_the_line",
     "ab\0xyz\n"s,
     prompt,
     1,
     "line_echo: invalid input 'ab\\x00xyz': expected a line without NUL bytes\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required,
     "prompt_is_visible_before_the_line",
     {{prompt, "hi there\n"}},
     "You entered \"hi there\n\""},
};

} // namespace

namespace {

// A line of up to 99 printable characters.
constexpr tables::answer text = {
    .kind = tables::answer_kind::line, .lowest = 0, .highest = 99, .alphabet = tables::printable};
constexpr tables::read line[] = {{.value = text}};

} // namespace

const tables::drawn_from line_echo_domain("line_echo", {.reads = line});
const tables::registration line_echo_table("line_echo", [] {
    return tables::rows_of("line_echo", rows, step_rows);
});
