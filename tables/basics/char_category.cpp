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
            prompt + "Entered character is " + verdict + "\n"};
}

// The row for white space typed before a letter or a digit: the white space is the character
// read, as nothing is skipped before it.
tables::dialogue white_space_first(const std::string& name, const std::string& typed_first)
{
    return {
        required, name, typed_first + "\n", prompt + "Entered character is a special character\n"};
}

const std::vector<tables::dialogue> rows = {
    typed("last_lowercase", 'z', "an alphabet"),
    typed("first_lowercase", 'a', "an alphabet"),
    typed("first_uppercase", 'A', "an alphabet"),
    typed("last_uppercase", 'Z', "an alphabet"),
    typed("first_digit", '0', "a number"),
    typed("last_digit", '9', "a number"),
    typed("slash_before_0", '/', "a special character"),
    typed("colon_after_9", ':', "a special character"),
    typed("at_sign_before_A", '@', "a special character"),
    typed("brace_after_z", '{', "a special character"),
    typed("space", ' ', "a special character"),
    typed("tab", '\t', "a special character"),
    typed("byte_above_127", '\xb2', "a special character"),
    typed("empty_answer_reads_the_newline", '\n', "a special character"),
    white_space_first("a_space_before_a_digit", " 7"),
    white_space_first("a_tab_before_a_letter", "\tq"),
    white_space_first("an_empty_answer_before_a_letter", "\nA"),
    {required,
     "only_the_first_character_is_read",
     "42\n",
     prompt + "Entered character is a number\n"},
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

const tables::drawn_from char_category_domain("char_category", {.reads = character});
const tables::registration char_category_table("char_category", [] {
    return tables::rows_of("char_category", rows);
});
