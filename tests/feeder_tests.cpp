// The answer feeder, driven by hand: what it types, and when, for the output printed so far.
#include "runner/feeder.hpp"

#include <gtest/gtest.h>

namespace {

using runner::answer_feeder;

// Feeds the outputs one after the other, typing whatever is due after each; returns everything
// typed.
std::string typed_after(answer_feeder& feeder, const std::vector<std::string>& outputs,
                        bool output_closed = false)
{
    std::string typed;
    // The feeder is given the output from its beginning each time, not just the newest piece, so a
    // prompt that comes in pieces can be matched whole.
    std::string printed;
    for (const std::string& more : outputs) {
        printed += more;
        feeder.printed(printed, output_closed);
        // The text is taken before typed() is told its length, since that call is what moves the
        // feeder past it.
        typed += feeder.due();
        feeder.typed(feeder.due().size());
        // A second round on the same output picks up what becomes due after the first text is
        // typed, such as the end key on a terminal. It also shows that one prompt does not get its
        // answer twice.
        feeder.printed(printed, output_closed);
        typed += feeder.due();
        feeder.typed(feeder.due().size());
    }
    return typed;
}

struct feeder_case {
    const char* name;
    // A step is a prompt and the answer to type once it shows; an empty prompt is met before
    // anything is printed.
    std::vector<runner::step> steps;
    bool terminal;
    std::vector<std::string> outputs; // what the program prints, piece by piece
    std::string typed;                // everything typed by the end
    bool finished;
    bool diverged;
    // The index, from 0, of the step whose prompt is still awaited; empty once the feeder is
    // finished, diverged runs included.
    std::optional<std::size_t> stalled;
};

class Feeder : public testing::TestWithParam<feeder_case> {};

TEST_P(Feeder, types_each_answer_once_its_prompt_shows)
{
    const feeder_case& c = GetParam();
    answer_feeder feeder(c.steps, c.terminal);
    // Has to come first: the three checks after it ask about the state that this feeding leaves.
    EXPECT_EQ(typed_after(feeder, c.outputs), c.typed);
    EXPECT_EQ(feeder.finished(), c.finished);
    EXPECT_EQ(feeder.diverged(), c.diverged);
    EXPECT_EQ(feeder.stalled_step(), c.stalled);
}

// Ctrl-D, which a terminal in line mode takes as the end of input when it comes at the start of a
// line. It is a std::string so that + can join it to an answer.
const std::string end_key = "\x04";

// In prompt_by_prompt nothing is due after "A", the first answer after "A: " and the second after
// "A: B: ", so a prompt is looked for where the one before it ended. "A: C: " leaves that path at
// its fourth character, which drops the second answer and finishes the feeder as diverged. "Enter"
// without its colon is a prompt still under way and keeps the feeder waiting at step 0.
INSTANTIATE_TEST_SUITE_P(cases, Feeder,
                         testing::Values(feeder_case{"all_at_once_on_a_pipe",
                                                     {{"", "1 2 3\n"}},
                                                     false,
                                                     {""},
                                                     "1 2 3\n",
                                                     true,
                                                     false,
                                                     std::nullopt},
                                         feeder_case{"prompt_by_prompt",
                                                     {{"A: ", "1\n"}, {"B: ", "2\n"}},
                                                     false,
                                                     {"A", ": ", "B: "},
                                                     "1\n2\n",
                                                     true,
                                                     false,
                                                     std::nullopt},
                                         feeder_case{"a_prompt_in_pieces_waits_for_the_whole",
                                                     {{"Enter: ", "1\n"}},
                                                     false,
                                                     {"Ent", "er"},
                                                     "",
                                                     false,
                                                     false,
                                                     0},
                                         feeder_case{"the_second_prompt_never_shows",
                                                     {{"A: ", "1\n"}, {"B: ", "2\n"}},
                                                     false,
                                                     {"A: "},
                                                     "1\n",
                                                     false,
                                                     false,
                                                     1},
                                         feeder_case{"other_output_stops_the_answers",
                                                     {{"A: ", "1\n"}, {"B: ", "2\n"}},
                                                     false,
                                                     {"A: ", "C: "},
                                                     "1\n",
                                                     true,
                                                     true,
                                                     std::nullopt},
                                         feeder_case{"a_terminal_ends_with_the_end_of_file_key",
                                                     {{"A: ", "1\n"}},
                                                     true,
                                                     {"A: "},
                                                     "1\n" + end_key,
                                                     true,
                                                     false,
                                                     std::nullopt},
                                         // After a line typed without its newline, the first key
                                         // hands the line over and the second ends the input.
                                         feeder_case{"the_key_after_a_half_typed_line",
                                                     {{"A: ", "12"}},
                                                     true,
                                                     {"A: "},
                                                     "12" + end_key + end_key,
                                                     true,
                                                     false,
                                                     std::nullopt},
                                         feeder_case{"a_diverged_terminal_run_still_ends_its_input",
                                                     {{"A: ", "1\n"}},
                                                     true,
                                                     {"B: "},
                                                     end_key,
                                                     true,
                                                     true,
                                                     std::nullopt}),
                         [](const testing::TestParamInfo<feeder_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(Feeder, output_sent_elsewhere_makes_every_answer_due)
{
    answer_feeder feeder({{"A: ", "1\n"}, {"B: ", "2\n"}}, false);
    // With the output closed no prompt can be waited for, so both answers come out though nothing
    // was printed. This is not a terminal run, so no end key follows them.
    EXPECT_EQ(typed_after(feeder, {""}, true), "1\n2\n");
    EXPECT_TRUE(feeder.finished());
}

TEST(Feeder, a_program_that_stops_reading_gets_nothing_more)
{
    // The first answer needs no prompt and the second waits for one, so the refusal comes with one
    // step due and one still waiting.
    answer_feeder feeder({{"", "1\n"}, {"B: ", "2\n"}}, true);
    feeder.printed("", false);
    ASSERT_EQ(feeder.due(), "1\n");
    // Called in place of typed(): the answer that was due is dropped, and although this is a
    // terminal run not even the end key is left to type.
    feeder.refused();
    EXPECT_TRUE(feeder.due().empty());
    EXPECT_TRUE(feeder.finished());
    // The prompt "B: " was never printed, but a feeder that was refused is finished and so waits
    // at no step.
    EXPECT_EQ(feeder.stalled_step(), std::nullopt);
}

} // namespace
