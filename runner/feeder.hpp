// What to type, and when, in a run whose answers each wait for their prompt: a pure account of
// the dialogue, given the program's output so far, so that it can be tried without a process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One step of a step-by-step dialogue: the runner waits until the program has printed output
// (a prompt, typically), and only then types answer. A step with an empty output types its
// answer at once.
struct step {
    std::string output;
    std::string answer;
};

class answer_feeder {
public:
    // On a terminal, the end of the input is typed as the end-of-file key; on a pipe, the
    // input is closed.
    answer_feeder(std::vector<step> steps, bool terminal);

    // Takes in everything the program has printed on standard output so far; output_closed
    // when no more will come (or standard output goes elsewhere), so that every answer is due.
    void printed(std::string_view output, bool output_closed);
    // What is due to be typed now, not yet typed.
    std::string_view due() const { return pending; }
    // The first count bytes of due() were typed.
    void typed(std::size_t count);
    // The program no longer reads: what it has not read stays untyped.
    void refused();
    // Nothing more to type, the end of the input included: the input may be closed.
    bool finished() const;
    // The output went another way than the steps' outputs: no further answer is typed.
    bool diverged() const { return went_astray; }
    // The step whose output is still awaited, when every answer before it was typed.
    std::optional<std::size_t> stalled_step() const;

private:
    std::vector<step> steps;
    bool terminal;
    std::size_t next_step = 0;
    std::string expected_so_far;
    std::string pending;
    bool went_astray = false;
    bool at_line_start = true;
    bool end_typed = false;
};

} // namespace runner
