#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

const std::string prompt = "Enter a character: ";

// The row for one typed character, read as the very next byte of the input.
tables::dialogue typed(const std::string& name, char c, const std::string& verdict)
{
    return {required,
            name,
            std::string(1, c) + "\n",
            prompt + "entered character '" + std::string(1, c) + "' is " + verdict + "!\n"};
}

// The row for white space typed before a letter or a digit: the white space is the character
// read, as nothing is skipped before it.
tables::dialogue white_space_first(const std::string& name, char white, char next)
{
    return {required,
            name,
            std::string{white, next, '\n'},
            prompt + "entered character '" + std::string(1, white) + "' is not an alphabet!\n"};
}

const std::vector<tables::dialogue> rows = {
    typed("lowercase", 'q', "lowercase"),
    typed("first_lowercase", 'a', "lowercase"),
    typed("last_lowercase", 'z', "lowercase"),
    typed("uppercase", 'Q', "uppercase"),
    typed("first_uppercase", 'A', "uppercase"),
    typed("last_uppercase", 'Z', "uppercase"),
    typed("digit", '5', "not an alphabet"),
    typed("at_sign_before_A", '@', "not an alphabet"),
    typed("bracket_after_Z", '[', "not an alphabet"),
    typed("grave_accent_before_a", '`', "not an alphabet"),
    typed("brace_after_z", '{', "not an alphabet"),
    typed("byte_above_127", '\xe9', "not an alphabet"),
    typed("space", ' ', "not an alphabet"),
    {required,
     "empty_answer_reads_the_newline",
     "\n",
     prompt + "entered character '\n' is not an alphabet!\n"},
    white_space_first("a_space_before_a_letter", ' ', 'z'),
    white_space_first("a_tab_before_a_digit", '\t', '7'),
    white_space_first("an_empty_answer_before_a_letter", '\n', 'A'),
    {required,
     "only_the_first_character_is_read",
     "ab\n",
     prompt + "entered character 'a' is lowercase!\n"},
    {choice, "end_of_input", "", prompt},
};

} // namespace

namespace {

// Any byte but NUL, white space and bytes of 128 and above included, often one beside the ranges
// of letters and digits.
constexpr std::int64_t beside_the_ranges[] = {
    '@', '[', '`', '{', 'a', 'z', 'A', 'Z', '0', '9', '/', ':', ' ', '\n'};
constexpr tables::answer byte = {.kind = tables::answer_kind::character,
                                 .often = beside_the_ranges,
                                 .alphabet = tables::every_byte};
constexpr tables::read character[] = {{.value = byte}};

} // namespace

const tables::drawn_from letter_case_domain("letter_case", {.reads = character});
const tables::registration letter_case_table("letter_case",
                                             [] { return tables::rows_of("letter_case", rows); });
