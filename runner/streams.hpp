// The standard streams of a run: two pipes, or a pseudo-terminal, and a pipe for standard error.
#pragma once

#include "descriptor.hpp"

#include <array>
#include <optional>
#include <string>

namespace runner {

// Standard input and output of a run: the program's ends, and the runner's.
struct streams {
    descriptor program_input;
    descriptor program_output; // not open where the program's input is its output too
    descriptor to_program;
    descriptor from_output;
};

// A pipe: its reading end, then its writing end, both closed on exec.
std::array<descriptor, 2> pipe_ends();

// Two pipes, one each way.
streams pipes();

// A pseudo-terminal: the program reads and writes its one side, the runner the other (through
// two descriptors of its own, so that it can stop typing and still read). The terminal hands a
// line to the program once it is typed whole, echoes nothing, gives no byte a meaning of its
// own but the end-of-file key, and changes none.
streams terminal();

// The standard streams of a run: the program's ends, which the keeper is handed, and the
// runner's.
struct run_streams {
    descriptor input;
    descriptor output;
    descriptor errors;
    descriptor to_program;
    descriptor from_output;
    descriptor from_errors;
};

// The streams of a run: a terminal or two pipes, or the file named in place of the program's
// input or output (input_path, output_path: none where empty), and a pipe for standard error;
// nothing where a file cannot be opened.
std::optional<run_streams> run_streams_of(bool on_a_terminal, const std::string& input_path,
                                          const std::string& output_path);

} // namespace runner
