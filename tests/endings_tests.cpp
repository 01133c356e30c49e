// How a run ended, in words: each ending that a limit makes names the limit that the run was held
// to, in every text of it, and the others name none.
#include "judge/endings.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Limits that differ from every default, each its own number.
constexpr runner::limits held = {.wall_time = 7s,
                                 .cpu_time = 1500ms,
                                 .memory = 3 * runner::mebibyte,
                                 .file_size = 5 * runner::mebibyte,
                                 .folder = 6 * runner::mebibyte,
                                 .folder_entries = 321,
                                 .output = 9 * runner::mebibyte};

struct limit_named {
    runner::ending ending;
    std::string limit; // as the words show it
};

TEST(endings, name_the_limit_that_the_run_was_held_to)
{
    const limit_named cases[] = {
        {runner::ending::wall_time, "7 s"},
        {runner::ending::cpu_time, "1500 ms"},
        {runner::ending::memory, "3 MiB"},
        {runner::ending::file_size, "5 MiB"},
        {runner::ending::output, "9 MiB"},
        {runner::ending::folder, "6 MiB"},
        {runner::ending::folder_entries, "321"},
    };
    for (const limit_named& each : cases) {
        const std::string name(judge::description_of(each.ending).name);
        for (const std::string& words :
             {judge::run_words(each.ending, held), judge::compile_words(each.ending, held)}) {
            EXPECT_NE(words.find(each.limit), std::string::npos) << name << ": " << words;
            EXPECT_EQ(words.find("{}"), std::string::npos) << name << ": " << words;
        }
    }
    // A verdict names a time or an output by its size, the other limits by their names.
    EXPECT_EQ(judge::verdict_words(runner::ending::wall_time, held), "after 7 s");
    EXPECT_EQ(judge::verdict_words(runner::ending::cpu_time, held), "1500 ms of CPU");
    EXPECT_EQ(judge::verdict_words(runner::ending::memory, held), "the memory limit");
    for (const runner::ending none : {runner::ending::exited,
                                      runner::ending::signalled,
                                      runner::ending::waiting_for_input,
                                      runner::ending::diverged}) {
        EXPECT_EQ(judge::run_words(none, held) + judge::verdict_words(none, held) +
                      judge::compile_words(none, held),
                  "");
    }
}

// The names that the results' JSON gives the endings are each the ending's own, and unlike.
TEST(endings, have_names_of_their_own)
{
    for (std::size_t i = 0; i < judge::ending_names.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(judge::ending_names[i].first), i);
        for (std::size_t k = 0; k < i; ++k) {
            EXPECT_NE(judge::ending_names[i].second, judge::ending_names[k].second);
        }
    }
}

} // namespace
