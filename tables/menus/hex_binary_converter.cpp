#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

using namespace std::string_literals;

const std::string prompt = "Enter a hexadecimal number(shouldn't exceed 100 digits): ";

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

std::string invalid(char c)
{
    return prompt + "Character " + c + " is NOT a hex character, aborting!!!\n";
}

// The note on standard error for a word longer than the field, whose first 99 characters alone
// are read.
const std::string only_99_read = "hex_binary_converter: the number is longer than 99 characters; "
                                 "only its first 99 are read\n";

const std::vector<tables::dialogue> rows = {
    {required, "two_digits", "  1A\n", prompt + "1A in binary is 00011010\n"},
    {required, "lower_case_letters", "ff", prompt + "ff in binary is 11111111\n"},
    {required, "upper_case_letters", "FF\n", prompt + "FF in binary is 11111111\n"},
    {required,
     "every_digit",
     "0123456789abcdefABCDEF\n",
     prompt + "0123456789abcdefABCDEF in binary is "
              "0000000100100011010001010110011110001001101010111100110111101111"
              "101010111100110111101111\n"},
    {required, "zero", "0\n", prompt + "0 in binary is 0000\n"},
    {required, "leading_zeros_are_kept", "007\n", prompt + "007 in binary is 000000000111\n"},
    {required, "only_the_first_word_is_read", "C 3\n", prompt + "C in binary is 1100\n"},
    {required,
     "a_word_of_99_digits",
     repeated("f", 98) + "1\n",
     prompt + repeated("f", 98) + "1 in binary is " + repeated("1111", 98) + "0001\n"},

    {required, "an_invalid_character_is_all_that_is_printed", "12G4\n", invalid('G')},
    {required, "the_first_invalid_character_is_named", "1gz\n", invalid('g')},
    {required, "a_prefix_is_not_understood", "0x1F\n", invalid('x')},
    {required, "a_sign_is_not_a_digit", "-1\n", invalid('-')},
    {required, "a_byte_beyond_ascii", "A\xe9\n", invalid('\xe9')},

    // A longer word: its first 99 characters are converted as any word, and the rest is never
    // read, so not looked at either. Into a field of 100, an unbounded read of the word would
    // write past it.
    tables::with_ending_required(
        {choice,
         "a_word_of_100_digits_is_converted_to_its_99th",
         repeated("c", 99) + "3\n",
         prompt + repeated("c", 99) + " in binary is " + repeated("1100", 99) + "\n",
         0,
         only_99_read}),
    tables::with_ending_required(
        {choice,
         "a_word_of_5000_characters_is_converted_to_its_99th",
         repeated("1A", 49) + "7" + "G" + repeated("0", 4900),
         prompt + repeated("1A", 49) + "7 in binary is " + repeated("00011010", 49) + "0111\n",
         0,
         only_99_read}),
    tables::with_ending_required({choice,
                                  "an_invalid_character_among_the_first_99",
                                  repeated("0", 60) + "z" + repeated("0", 88) + "\n",
                                  invalid('z'),
                                  0,
                                  only_99_read}),

    {choice, "end_of_input_before_a_word", "", prompt},
    {choice, "end_of_input_after_white_space", " \n\t\n", prompt},

    // A NUL byte is no text character: neither the digits before it nor an empty word are
    // converted.
    {choice,
     "a_nul_byte_inside_the_word",
     "AB\0CD\n"s,
     prompt,
     1,
     "hex_binary_converter: invalid input 'AB\\x00CD': expected a word without NUL bytes\n"},
    {choice,
     "a_nul_byte_alone",
     "\0\n"s,
     prompt,
     1,
     "hex_binary_converter: invalid input '\\x00': expected a word without NUL bytes\n"},
};

} // namespace

namespace {

// A word of 1 to 99 hexadecimal digits of either case, often with one character in it that is
// not one.
constexpr tables::answer hexadecimal_word = {.kind = tables::answer_kind::word,
                                             .lowest = 1,
                                             .highest = 99,
                                             .alphabet = "0123456789abcdefABCDEF",
                                             .stray = true};
constexpr tables::read word[] = {{.value = hexadecimal_word}};

} // namespace

const tables::drawn_from hex_binary_converter_domain("hex_binary_converter", {.reads = word});
const tables::registration hex_binary_converter_table("hex_binary_converter", [] {
    return tables::rows_of("hex_binary_converter", rows);
});
