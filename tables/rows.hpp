// The rows of the programs' tables, as plain data: what is typed, what the program must print,
// its exit status, what it must write to standard error and to files, and how it runs. The
// tests and the check tool are two readers of the same rows.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

using namespace std::chrono_literals;

// What a row pins. Behaviour that every build of the program must have: the dialogue as the
// program's description gives it (prompts, results, separators, newlines, fixed data, the
// algorithm, the edges the description fixes). Or our own choice, for a case that the
// description leaves open or for a fault that we mended (the end of the input, answers not of
// the expected form or out of range, missing results such as division by 0, write and file
// errors, recursion beyond the stack). Only required rows decide whether another build passes,
// and of a choice whose ending is required (dialogue::ending_required), how it ends.
enum class pins { required, choice };
inline constexpr pins required = pins::required;
inline constexpr pins choice = pins::choice;

// A row's mark, which every row writes: it has no default.
class mark {
public:
    constexpr mark(pins value)
        : value(value)
    {
    }
    constexpr bool operator==(const mark&) const = default;
    constexpr bool is_required() const { return value == pins::required; }

private:
    pins value;
};

// A file that a program is expected to leave in its working directory.
struct file {
    std::string name;
    std::string bytes;

    bool operator==(const file&) const = default;
};

// What sets up a row's fresh working directory before the program starts.
using preparation = std::function<void(const std::filesystem::path&)>;

// One step of a step-by-step row: the answer is typed only once the program has printed the
// step's output.
struct step {
    std::string output;
    std::string answer;
};

// A row as a table writes it when everything is typed at once, then standard input ends. The
// settings after files and prepare are named where a row sets them.
struct dialogue {
    mark kind;               // what the row pins
    std::string name;        // a test name: letters, digits and underscores
    std::string input;       // what is typed
    std::string output;      // what standard output must receive, exactly
    int status = 0;          // the exit status
    std::string errors = {}; // what standard error must receive, exactly
    std::vector<file> files = {};
    // Run in the fresh working directory before the program starts, to set up what it finds.
    preparation prepare = {};
    // Where standard output goes instead of the runner's pipe, for example "/dev/full".
    std::string output_path = {};
    // The time the run may take; at least three times its processor time, whatever is set.
    std::chrono::milliseconds time_limit = 10s;
    // The processor time the program may use, all its processes together: about three times
    // what the slowest build that its description allows needs (a literal build, at -O2 and at
    // -O0, and under the sanitizers), at least 1 s, so that a program that spins in a loop is
    // stopped early and a faithful one never is. Our own build is held to it in the tests.
    std::chrono::milliseconds cpu_time_limit = 1s;
    // The program's address space in bytes, 0 for the usual 1 GiB. In a build with
    // AddressSanitizer, whose programs cannot start under such a limit, the row is not run.
    std::size_t memory_limit = 0;
    // Where standard input comes from instead of the typed input, for example "/".
    std::string input_path = {};
    // The standard streams (0, 1 or 2) that the program starts with closed.
    std::vector<int> closed = {};
    // For a program whose output holds what changes from run to run (addresses): makes the
    // expected standard output from what the program printed, in place of output.
    std::function<std::string(const std::string& printed)> output_from = {};
    // For a row whose output holds what the C library returns, where the library that a build
    // with AddressSanitizer links returns otherwise (strcmp gives only -1, 0 or 1 there): what
    // standard output must receive from such a build. Empty for every other row.
    std::string sanitized_output = {};
    // Our choice of what the program prints here, where its description still wants it to end
    // by itself: it must end, must not crash or fail, must not touch memory that it does not
    // have, and a menu must not print its menu without end. Every build must then end within
    // the time limit, without printing on and on, without a signal and without a sanitizer's
    // report; what it prints and its exit status stay our choice. On a required row, whose
    // ending is required with all the rest, it changes nothing.
    bool ending_required = false;
};

// A row that proves each prompt is visible before the program waits for its answer: the answer
// is not typed until the program has printed the step's output. After the last step the input
// ends, and the program must print rest and end. The program runs on a terminal, where a
// program's description wants its prompts visible, unless through_a_pipe asks for pipes.
struct stepwise {
    mark kind;
    std::string name;
    std::vector<step> steps;
    std::string rest;
    int status = 0;
    std::string errors = {};
    // Standard input and output are pipes: the prompts must be visible there too, as ours are
    // (a choice of ours; the C library would keep them in its buffer until it is full).
    bool through_a_pipe = false;
    // As dialogue::ending_required.
    bool ending_required = false;
};

// One row of a table, however it was written: a dialogue is a single step that types the whole
// input at once.
struct row {
    std::string program;
    mark kind;
    std::string name;
    bool step_by_step; // written as a stepwise row
    std::vector<step> steps;
    std::string rest; // what the program prints after the last step's output
    int status;
    std::string errors;
    std::vector<file> files;
    preparation prepare;
    std::string output_path;
    std::string input_path;
    std::vector<int> closed;
    bool terminal;
    std::chrono::milliseconds time_limit;
    std::chrono::milliseconds cpu_time_limit;
    std::size_t memory_limit;
    std::function<std::string(const std::string& printed)> output_from;
    std::string sanitized_output;
    bool ending_required;
    // The steps' outputs and the rest together, made once: some rows print megabytes.
    std::string printed;

    // Everything the row types.
    std::string input() const;
    // What standard output must receive, before output_from has its say.
    const std::string& output() const { return printed; }
    // Its output holds what the C library returns, which differs in a build with the sanitizers.
    bool depends_on_the_library() const { return !sanitized_output.empty(); }
};

row as_row(std::string_view program, const dialogue& written);
row as_row(std::string_view program, const stepwise& written);

// The row with its ending required (dialogue::ending_required), for a row written in order:
//   tables::with_ending_required({choice, "end_of_input_at_the_menu", "", menu + abort_line})
dialogue with_ending_required(dialogue written);
row with_ending_required(row written);

// The rows of one program: its dialogues, then its step-by-step rows.
std::vector<row> rows_of(std::string_view program, const std::vector<dialogue>& dialogues,
                         const std::vector<stepwise>& stepwise_rows = {});

// Pieces that tables build their texts from.

// before + i + after for each i from first to last, one after the other: the prompts of a loop,
// for example numbered("Enter number ", 1, 3, ": ").
std::string numbered(std::string_view before, int first, int last, std::string_view after);

// The numbers typed one to a line.
std::string typed(const std::vector<long>& numbers);

// The single-precision quotient 0 / 0 printed with "%f" as this platform prints it at run time
// ("-nan" on x86-64).
std::string printed_zero_by_zero();

// Ways to prepare a row's working directory (dialogue::prepare) for the programs that write
// files. Each first puts the given files there, as if left by an earlier run.
preparation files_before(std::vector<file> files);
// ... and then a directory where the program will create the file name, so that opening it for
// writing fails, for root as well.
preparation directory_in_place_of(const std::string& name, std::vector<file> files = {});
// ... and then name leads to /dev/full, so that every write to it fails.
preparation full_device_in_place_of(const std::string& name, std::vector<file> files = {});

} // namespace tables

using tables::choice;
using tables::required;
