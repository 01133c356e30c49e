// The standard streams of a run: two pipes, or a pseudo-terminal, and a pipe for standard error.
#pragma once

#include "descriptor.hpp"

#include <array>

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

} // namespace runner
