/*
 * Tables the expected behaviour of a program that reads twenty integers and stores the odd ones in
 * OddFile.txt and the even ones in EvenFile.txt as raw words. The helpers build the prompts, file
 * contents and error lines, and the rows combine them with typed input and a prepared directory.
 * The constants are initialised from top to bottom, and later ones copy earlier ones, so a
 * constant must stay below what it uses. The registration at the end passes on a function that
 * turns both lists of rows into one table when called.
 */
#include "tables/domains.hpp"
#include "tables/registry.hpp"

#include <cstdint>
#include <fstream>

namespace {

using namespace std::string_literals;
using tables::typed;

std::string prompts(int last)
{
    // No newline separates two prompts: prompts(2) is "Enter number 1: Enter number 2: ".
    return tables::numbered("Enter number ", 1, last, ": ");
}

const std::string all_prompts = prompts(20);
const std::string saved = "Numbers saved successfully\n";

// The numbers as 32-bit two's-complement words, least significant byte first.
std::string words(const std::vector<int>& numbers)
{
    std::string bytes;
    for (const int number : numbers) {
        // Converting to unsigned is modulo 2^32, so -3 becomes 0xFFFFFFFD and yields FD FF FF FF.
        // Shifting the value, instead of copying its memory, keeps the result independent of the
        // host's byte order.
        const auto bits = static_cast<std::uint32_t>(number);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
        }
    }
    return bytes;
}

// The elements are long because typed() takes a vector of long; a vector of int would not convert
// to it.
const std::vector<long> one_to_twenty = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const std::string odd_words = words({1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
const std::string even_words = words({2, 4, 6, 8, 10, 12, 14, 16, 18, 20});

// These 25 bytes differ from every content the program is expected to write, so a row can tell an
// untouched file from one that was emptied or rewritten.
const std::string old_bytes = "left from an earlier run\n";
// Serves both as the setup and as the expected result, so a row that uses it for both demands that
// the run changes neither file.
const std::vector<tables::file> old_files_untouched = {{"OddFile.txt", old_bytes},
                                                       {"EvenFile.txt", old_bytes}};
const tables::preparation old_files = tables::files_before(old_files_untouched);

tables::preparation directory_for(const std::string& name)
{
    // The other file still gets its old bytes. With EvenFile.txt blocked, OddFile.txt is expected
    // empty: it was opened, and so truncated, before the second open failed, and no word had been
    // written yet.
    return tables::directory_in_place_of(name, old_files_untouched);
}

tables::preparation full_device_for(const std::string& name)
{
    // Opening the link succeeds and only writing fails, so here the other file is expected to hold
    // all its words.
    return tables::full_device_in_place_of(name, old_files_untouched);
}

std::string failed(const std::string& name, const std::string& reason)
{
    return "even_odd_word_files: " + name + ": " + reason + "\n";
}

// The entries are positional, in the order of the fields of tables::dialogue. In the second row
// eight chosen numbers and twelve zeros make up the twenty; the zeros are even, hence the 12 * 4
// NUL bytes at the end of EvenFile.txt. The s suffix keeps NUL bytes inside a literal, which would
// otherwise end at the first one.
const std::vector<tables::dialogue> rows = {
    {required,
     "one_to_twenty",
     typed(one_to_twenty),
     all_prompts + saved,
     0,
     "",
     {{"OddFile.txt", odd_words}, {"EvenFile.txt", even_words}}},
    {required,
     "words_are_four_bytes_least_significant_first",
     "1 -1 -3 2147483647 -2147483648 0 -4 256 " + typed({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     all_prompts + saved,
     0,
     "",
     {{"OddFile.txt", "\x01\0\0\0\xFF\xFF\xFF\xFF\xFD\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s},
      {"EvenFile.txt",
       "\0\0\0\x80\0\0\0\0\xFC\xFF\xFF\xFF\0\x01\0\0"s + std::string(12 * 4, '\0')}}},
    {required,
     "twenty_odd_numbers_replace_earlier_files",
     typed({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}),
     all_prompts + saved,
     0,
     "",
     {{"OddFile.txt",
       words({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39})},
      {"EvenFile.txt", ""}},
     old_files},

    // Nothing is touched until all twenty numbers have been read.
    {choice,
     "end_of_input_before_the_twentieth_number",
     typed({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}),
     all_prompts,
     0,
     "",
     old_files_untouched,
     old_files},
    {choice,
     "a_malformed_number",
     "1 2 3 x\n",
     prompts(4),
     1,
     "even_odd_word_files: invalid input 'x': expected an integer\n",
     old_files_untouched,
     old_files},

    // A file that fails gets no success line; the other file keeps what was written to it, and
    // a file not yet opened is left alone.
    {choice,
     "OddFile_cannot_be_opened",
     typed(one_to_twenty),
     all_prompts,
     1,
     failed("OddFile.txt", "Is a directory"),
     {{"EvenFile.txt", old_bytes}},
     directory_for("OddFile.txt")},
    {choice,
     "EvenFile_cannot_be_opened",
     typed(one_to_twenty),
     all_prompts,
     1,
     failed("EvenFile.txt", "Is a directory"),
     {{"OddFile.txt", ""}},
     directory_for("EvenFile.txt")},
    {choice,
     "OddFile_cannot_be_written",
     typed(one_to_twenty),
     all_prompts,
     1,
     failed("OddFile.txt", "No space left on device"),
     {{"EvenFile.txt", even_words}},
     full_device_for("OddFile.txt")},
    {choice,
     "EvenFile_cannot_be_written",
     typed(one_to_twenty),
     all_prompts,
     1,
     failed("EvenFile.txt", "No space left on device"),
     {{"OddFile.txt", odd_words}},
     full_device_for("EvenFile.txt")},

    // Two names of one file (here a hard link): the even words would overwrite the odd ones.
    // Nothing is written, nor is success told.
    {.kind = choice,
     .name = "both_names_lead_to_one_file",
     .input = typed(one_to_twenty),
     .output = all_prompts,
     .status = 1,
     .errors = "even_odd_word_files: OddFile.txt and EvenFile.txt are the same file\n",
     .files = {{"OddFile.txt", ""}, {"EvenFile.txt", ""}},
     .prepare =
         [](const std::filesystem::path& directory) {
             // The temporary stream is closed at the end of this statement, so the bytes are in
             // the file before the link is made.
             std::ofstream(directory / "OddFile.txt") << old_bytes;
             std::filesystem::create_hard_link(directory / "OddFile.txt",
                                               directory / "EvenFile.txt");
         }},
};

// All twenty numbers, each typed only once its prompt is visible.
std::vector<tables::step> one_to_twenty_one_by_one()
{
    std::vector<tables::step> steps;
    for (int i = 1; i <= 20; ++i) {
        // Equal bounds give a single prompt: for i = 3 the step is "Enter number 3: " answered by
        // "3\n".
        steps.push_back({tables::numbered("Enter number ", i, i, ": "), std::to_string(i) + "\n"});
    }
    return steps;
}

const std::vector<tables::stepwise> step_rows = {
    {required, "the_whole_dialogue_answer_by_answer", one_to_twenty_one_by_one(), saved},
    {choice,
     "each_prompt_is_visible_before_its_answer",
     {{"Enter number 1: ", "4\n"}, {"Enter number 2: ", "7\n"}},
     "Enter number 3: "},
};

} // namespace

namespace {

// Any twenty integers.
constexpr tables::read numbers[] = {tables::times(tables::any_integer, 20)};

} // namespace

const tables::drawn_from even_odd_word_files_domain("even_odd_word_files", {.reads = numbers});
// The lambda captures nothing, as it must to convert to the plain function pointer table_maker.
const tables::registration even_odd_word_files_table("even_odd_word_files", [] {
    return tables::rows_of("even_odd_word_files", rows, step_rows);
});
