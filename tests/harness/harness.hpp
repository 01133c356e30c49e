// The black-box harness: runs a built program as a real process, in a fresh temporary directory,
// with given standard input, and compares what it prints, byte for byte, with what a table of
// dialogue cases expects.
#pragma once

#include "runner/process.hpp"

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace harness {

// A file that a program is expected to leave in its working directory.
struct file {
    std::string name;
    std::string bytes;
};

// What sets up a row's fresh working directory before the program starts.
using preparation = std::function<void(const std::filesystem::path&)>;

// What a row pins. Behaviour that every build of the program must have: the dialogue as the
// program's description gives it (prompts, results, separators, newlines, fixed data, the
// algorithm, the edges the description fixes). Or our own choice, for a case that the
// description leaves open or for a fault that we mended (the end of the input, answers not of
// the expected form or out of range, missing results such as division by 0, write and file
// errors, recursion beyond the stack). Only required rows decide whether another build passes.
// A row written with designated initializers that leaves the mark out is a choice.
enum class pins { choice, required };
inline constexpr pins required = pins::required;
inline constexpr pins choice = pins::choice;

// One row of a program's table: everything is sent at once, then standard input is closed.
struct dialogue {
    pins kind;               // what the row pins
    std::string name;        // a test name: letters, digits and underscores
    std::string input;       // what is typed
    std::string output;      // what standard output must receive, exactly
    int status = 0;          // the exit status
    std::string errors = {}; // what standard error must receive, exactly
    std::vector<file> files = {};
    // Run in the fresh working directory before the program starts, to set up what it finds.
    preparation prepare = {};
    // Where standard output goes instead of the harness's pipe, for example "/dev/full".
    std::string output_path = {};
    std::chrono::milliseconds time_limit = 10s;
    // The program's address space in bytes, 0 for no limit (see run_options). In a build with
    // AddressSanitizer, whose programs cannot start under such a limit, the row is skipped.
    std::size_t memory_limit = 0;
    // Where standard input comes from instead of the typed input, for example "/".
    std::string input_path = {};
    // The standard streams (0, 1 or 2) that the program starts with closed.
    std::vector<int> closed = {};
    // For a program whose output holds what changes from run to run (addresses): makes the
    // expected standard output from what the program printed, in place of output.
    std::function<std::string(const std::string& printed)> output_from = {};
};

// A row that proves each prompt is visible before the program waits for its answer: the answer
// is not sent until the program has printed the step's output. After the last step the input
// ends, and the program must print rest and end. The program runs on a terminal, where a
// program's description wants its prompts visible, unless through_a_pipe asks for pipes.
struct stepwise {
    pins kind;
    std::string name;
    std::vector<step> steps;
    std::string rest;
    int status = 0;
    std::string errors = {};
    // Standard input and output are pipes: the prompts must be visible there too, as ours are
    // (a choice of ours; the C library would keep them in its buffer until it is full).
    bool through_a_pipe = false;
};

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

// A program's table, as the parameters of the Dialogue and Stepwise tests.
struct program_dialogue {
    std::string program;
    dialogue row;
};
struct program_stepwise {
    std::string program;
    stepwise row;
};

// Each also records the rows in the table of every program's rows below. GoogleTest calls them
// when it sets up its tests (testing::InitGoogleTest).
std::vector<program_dialogue> table(std::string_view program, const std::vector<dialogue>& rows);
std::vector<program_stepwise> table(std::string_view program, const std::vector<stepwise>& rows);
// A table of rows for several programs.
std::vector<program_dialogue> table(const std::vector<program_dialogue>& rows);

// Every program's rows, from all the tables set up so far; a row is recorded once, however often
// its table is set up.
struct program_rows {
    std::vector<dialogue> dialogues;
    std::vector<stepwise> stepwise_rows;
};
const std::map<std::string, program_rows>& recorded_rows();

void check(const program_dialogue& test);
void check(const program_stepwise& test);

// How gtest names a row in its messages.
void PrintTo(const program_dialogue& test, std::ostream* out);
void PrintTo(const program_stepwise& test, std::ostream* out);

class Dialogue : public testing::TestWithParam<program_dialogue> {};
class Stepwise : public testing::TestWithParam<program_stepwise> {};

// Test names for the instantiations: the row's name.
struct row_name {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        return info.param.row.name;
    }
};

} // namespace harness

// A program's tables are instantiated like this:
//   INSTANTIATE_TEST_SUITE_P(calculator_menu, Dialogue,
//                            testing::ValuesIn(harness::table("calculator_menu", rows)),
//                            harness::row_name{});
using harness::choice;
using harness::Dialogue;
using harness::required;
using harness::Stepwise;
