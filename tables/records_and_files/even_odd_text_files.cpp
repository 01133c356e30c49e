#include "tables/domains.hpp"
#include "tables/registry.hpp"

namespace {

using tables::typed;

const std::string banner = "There is a total input of 20 numbers!\n";

std::string prompts(int first, int last)
{
    return tables::numbered("\nEnter Number ", first, last, " : ");
}

const std::string whole_dialogue = banner + prompts(1, 20) + "Numbers Added Successfully\n";

std::vector<long> one_to(int last)
{
    std::vector<long> numbers;
    for (int i = 1; i <= last; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

const std::vector<tables::file> earlier_files = {{"evenno.txt", "left from an earlier run\n"},
                                                 {"oddno.txt", "left from an earlier run\n"}};
const tables::preparation old_files = tables::files_before(earlier_files);

tables::preparation directory_for(const std::string& name)
{
    return tables::directory_in_place_of(name, earlier_files);
}

tables::preparation full_device_for(const std::string& name)
{
    return tables::full_device_in_place_of(name, earlier_files);
}

std::string failed(const std::string& name, const std::string& reason)
{
    return "even_odd_text_files: " + name + ": " + reason + "\n";
}

const std::vector<tables::dialogue> rows = {
    {required,
     "one_to_twenty",
     typed(one_to(20)),
     whole_dialogue,
     0,
     "",
     {{"evenno.txt", "Even Numbers:\n2 4 6 8 10 12 14 16 18 20 "},
      {"oddno.txt", "Odd Numbers: \n1 3 5 7 9 11 13 15 17 19 "}}},
    {required,
     "signs_and_extremes_on_one_line",
     "0 -3 -4 2147483647 -2147483648 -1 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n",
     whole_dialogue,
     0,
     "",
     {{"evenno.txt", "Even Numbers:\n0 -4 -2147483648 8 10 12 14 16 18 20 "},
      {"oddno.txt", "Odd Numbers: \n-3 2147483647 -1 7 9 11 13 15 17 19 "}}},
    {required,
     "twenty_odd_numbers_replace_earlier_files",
     typed({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}),
     whole_dialogue,
     0,
     "",
     {{"evenno.txt", "Even Numbers:\n"},
      {"oddno.txt", "Odd Numbers: \n1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 "}},
     old_files},

    // The files are emptied and get their headers before the first prompt, and each number is
    // in its file as soon as it is typed.
    {choice,
     "end_of_input_before_any_number",
     "",
     banner + prompts(1, 1),
     0,
     "",
     {{"evenno.txt", "Even Numbers:\n"}, {"oddno.txt", "Odd Numbers: \n"}},
     old_files},
    {choice,
     "end_of_input_keeps_the_numbers_typed",
     "5\n6\n7",
     banner + prompts(1, 4),
     0,
     "",
     {{"evenno.txt", "Even Numbers:\n6 "}, {"oddno.txt", "Odd Numbers: \n5 7 "}}},
    {choice,
     "a_malformed_number_keeps_the_numbers_typed",
     "5\n6\nseven\n8\n",
     banner + prompts(1, 3),
     1,
     "even_odd_text_files: invalid input 'seven': expected an integer\n",
     {{"evenno.txt", "Even Numbers:\n6 "}, {"oddno.txt", "Odd Numbers: \n5 "}}},

    // A file that fails ends the program before it asks for any number; the other file keeps
    // what was written to it, and a file not yet opened is left alone.
    {choice,
     "evenno_cannot_be_opened",
     typed(one_to(20)),
     "",
     1,
     failed("evenno.txt", "Is a directory"),
     {{"oddno.txt", "left from an earlier run\n"}},
     directory_for("evenno.txt")},
    {choice,
     "oddno_cannot_be_opened",
     typed(one_to(20)),
     "",
     1,
     failed("oddno.txt", "Is a directory"),
     {{"evenno.txt", ""}},
     directory_for("oddno.txt")},
    {choice,
     "evenno_cannot_be_written",
     typed(one_to(20)),
     "",
     1,
     failed("evenno.txt", "No space left on device"),
     {{"oddno.txt", ""}},
     full_device_for("evenno.txt")},
    {choice,
     "oddno_cannot_be_written",
     typed(one_to(20)),
     "",
     1,
     failed("oddno.txt", "No space left on device"),
     {{"evenno.txt", "Even Numbers:\n"}},
     full_device_for("oddno.txt")},

    // Under two names of one file the numbers of one kind would overwrite the other's: nothing
    // is written, nor is success told.
    {.kind = choice,
     .name = "both_names_lead_to_one_file",
     .input = typed(one_to(20)),
     .output = "",
     .status = 1,
     .errors = "even_odd_text_files: evenno.txt and oddno.txt are the same file\n",
     .files = {{"evenno.txt", ""}},
     .prepare =
         [](const std::filesystem::path& directory) {
             std::filesystem::create_symlink("evenno.txt", directory / "oddno.txt");
         }},

    // The files are opened before the first prompt: a standard stream closed when the program
    // starts must not be taken over by one of them, so that no prompt or message lands there.
    {.kind = choice,
     .name = "standard_output_closed",
     .input = "4\n",
     .output = "",
     .status = 1,
     .errors = "even_odd_text_files: write error: Bad file descriptor\n",
     .files = {{"evenno.txt", "Even Numbers:\n4 "}, {"oddno.txt", "Odd Numbers: \n"}},
     .closed = {1}},
    {.kind = choice,
     .name = "standard_error_closed",
     .input = "x\n",
     .output = banner + prompts(1, 1),
     .status = 1,
     .files = {{"evenno.txt", "Even Numbers:\n"}, {"oddno.txt", "Odd Numbers: \n"}},
     .closed = {2}},
    {.kind = choice,
     .name = "standard_input_and_output_closed",
     .input = "",
     .output = "",
     .status = 1,
     .errors = "even_odd_text_files: read error: Bad file descriptor\n"
               "even_odd_text_files: write error: Bad file descriptor\n",
     .files = {{"evenno.txt", "Even Numbers:\n"}, {"oddno.txt", "Odd Numbers: \n"}},
     .closed = {0, 1}},
};

// All twenty numbers, each typed only once its prompt is visible.
std::vector<tables::step> one_to_twenty_one_by_one()
{
    std::vector<tables::step> steps;
    for (int i = 1; i <= 20; ++i) {
        steps.push_back({prompts(i, i), std::to_string(i) + "\n"});
    }
    steps.front().output = banner + steps.front().output;
    return steps;
}

const std::vector<tables::stepwise> step_rows = {
    {required,
     "the_whole_dialogue_answer_by_answer",
     one_to_twenty_one_by_one(),
     "Numbers Added Successfully\n"},
    {choice,
     "each_prompt_is_visible_before_its_answer",
     {{banner + prompts(1, 1), "4\n"}, {prompts(2, 2), "7\n"}},
     prompts(3, 3)},
};

} // namespace

namespace {

// Any twenty integers.
constexpr tables::read numbers[] = {tables::times(tables::any_integer, 20)};

} // namespace

const tables::drawn_from even_odd_text_files_domain("even_odd_text_files", {.reads = numbers});
const tables::registration even_odd_text_files_table("even_odd_text_files", [] {
    return tables::rows_of("even_odd_text_files", rows, step_rows);
});
