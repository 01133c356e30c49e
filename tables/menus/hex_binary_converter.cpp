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

const std::string too_long = prompt + "Number has more than 99 digits, aborting!!!\n";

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

    {choice, "a_word_of_100_digits_is_not_converted_in_part", repeated("a", 100) + "\n", too_long},
    {choice, "a_longer_word_is_not_converted_in_part", repeated("1", 250), too_long},
    {choice, "the_length_is_told_before_any_character", "G" + repeated("0", 120) + "\n", too_long},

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

const tables::registration hex_binary_converter_table("hex_binary_converter", [] {
    return tables::rows_of("hex_binary_converter", rows);
});
