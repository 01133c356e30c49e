#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

using namespace std::string_literals;

const std::string prompt = "Enter string: ";
const std::string yes = prompt + "Text is palindrome\n";
const std::string no = prompt + "Text is not palindrome\n";
// A line of count characters, b, then a's, then b: a palindrome as a whole, and not as far as
// its 98th or 99th character, where a part of it would be judged.
std::string palindrome_of_length(std::size_t count)
{
    return "b" + std::string(count - 2, 'a') + "b";
}
// The message for such a line, too long for the field: it quotes the line's first 40 bytes.
const std::string too_long = "text_palindrome: invalid input 'b" + std::string(39, 'a') +
                             "...': expected a line of at most 99 characters\n";

// count letters a and then one b: not a palindrome, unless the b is left out.
std::string ending_in_b(std::size_t count)
{
    return std::string(count, 'a') + "b";
}

const std::vector<tables::dialogue> rows = {
    {required, "madam", "madam\n", yes},
    {required, "the_case_of_a_letter_counts", "Madam\n", no},
    {required, "spaces_count_like_letters", "never odd or even\n", no},
    {required, "the_same_words_without_spaces", "neveroddoreven\n", yes},
    {required, "even_length", "abba\n", yes},
    {required, "ends_alike_middle_differs", "abca\n", no},
    {required, "empty_line", "\n", yes},
    {required, "one_character", "x\n", yes},
    {required, "only_the_first_line_is_read", "ab\nba\n", no},

    // The last character is left out only when it is the newline: a line that ends with the
    // input, or whose newline did not fit, is judged whole.
    {choice, "last_line_without_newline_is_a_palindrome", "aba", yes},
    {choice, "last_line_without_newline_is_not_a_palindrome", "aab", no},
    {choice, "99_characters_the_newline_does_not_fit", ending_in_b(98) + "\n", no},
    {required, "99_characters_at_the_end_of_the_input", std::string(99, 'z'), yes},

    // Only the first 99 characters of a longer line fit: no verdict on a part of the line.
    // Whatever a build prints there, a read of the whole line into the field would write past it.
    tables::with_ending_required(
        {choice, "100_characters", palindrome_of_length(100) + "\n", prompt, 1, too_long}),
    tables::with_ending_required({choice,
                                  "a_line_of_5000_characters_at_the_end_of_the_input",
                                  palindrome_of_length(5000),
                                  prompt,
                                  1,
                                  too_long}),

    // The field holds no text then: nothing outside it may be read, whatever is printed.
    tables::with_ending_required({choice, "end_of_input_at_once", "", prompt}),

    // A NUL byte is no text character: the line is not judged on the part before it.
    {choice,
     "a_nul_byte_inside_the_line",
     "a\0b\n"s,
     prompt,
     1,
     "text_palindrome: invalid input 'a\\x00b': expected a line without NUL bytes\n"},
};

const std::vector<tables::stepwise> step_rows = {
    {required, "prompt_is_visible_before_the_line", {{prompt, "level\n"}}, "Text is palindrome\n"},
    {.kind = choice,
     .name = "prompt_is_visible_through_a_pipe",
     .steps = {{prompt, "level\n"}},
     .rest = "Text is palindrome\n",
     .through_a_pipe = true},
};

} // namespace

namespace {

// A line of up to 98 printable characters and its newline, which fit the field together, often
// one that reads the same backwards.
constexpr tables::answer text = {.kind = tables::answer_kind::line,
                                 .lowest = 0,
                                 .highest = 98,
                                 .related = tables::relation::mirrored,
                                 .alphabet = tables::printable};
constexpr tables::read line[] = {{.value = text}};

} // namespace

const tables::drawn_from text_palindrome_domain("text_palindrome", {.reads = line});
const tables::registration text_palindrome_table("text_palindrome", [] {
    return tables::rows_of("text_palindrome", rows, step_rows);
});
