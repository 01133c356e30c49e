// How a run ended, in words: one description for each ending that the runner records, which
// every text about that ending is made from: its name in the results' JSON, the limit it names,
// and its words where a row fails, where a verdict names the limit reached, and where a compile
// fails.
#pragma once

#include "runner/limits.hpp"
#include "text/units.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace judge {

struct ending_description {
    runner::ending ending;
    std::string_view name; // in the results' JSON
    // The limit that the ending names, as a person reads it ("10 s", "4 MiB", "10000"); none
    // where no limit ended the run.
    std::string (*limit)(const runner::limits&) = nullptr;
    // The ending's words, with the limit where {} stands; empty where it has none. As a row's
    // failure, as what a verdict says was reached, and as why a compile failed.
    std::string_view run = {};
    std::string_view verdict = {};
    std::string_view compile = {};
};

inline constexpr std::array<ending_description, 11> endings = {{
    {.ending = runner::ending::exited, .name = "exited"},
    {.ending = runner::ending::signalled, .name = "signalled"},
    {.ending = runner::ending::wall_time,
     .name = "wall_time",
     .limit = [](const runner::limits& limit) { return text::seconds(limit.wall_time); },
     .run = "no end within its time limit of {}",
     .verdict = "after {}",
     .compile = "the compile did not end within its time limit of {}"},
    {.ending = runner::ending::cpu_time,
     .name = "cpu_time",
     .limit = [](const runner::limits& limit) { return text::seconds(limit.cpu_time); },
     .run = "no end within its CPU time limit of {}",
     .verdict = "{} of CPU",
     .compile = "the compile reached its CPU time limit of {}"},
    {.ending = runner::ending::memory,
     .name = "memory",
     .limit = [](const runner::limits& limit) { return text::bytes(limit.memory); },
     .run = "its memory took more than {}: the run was stopped",
     .verdict = "the memory limit",
     .compile = "the compile reached its memory limit of {}"},
    {.ending = runner::ending::file_size,
     .name = "file_size",
     .limit = [](const runner::limits& limit) { return text::bytes(limit.file_size); },
     .run = "ended by SIGXFSZ: it reached the file size limit of {}",
     .verdict = "the file size limit",
     .compile = "the compiler reached the file size limit of {}"},
    {.ending = runner::ending::output,
     .name = "output",
     .limit = [](const runner::limits& limit) { return text::bytes(limit.output); },
     .run = "printed more than {}: the run was stopped",
     .verdict = "after {}",
     .compile = "the compiler printed more than {}"},
    {.ending = runner::ending::folder,
     .name = "folder",
     .limit = [](const runner::limits& limit) { return text::bytes(limit.folder); },
     .run = "its files took more than {} in its folder: the run was stopped",
     .verdict = "the folder limit",
     .compile = "the compiler's files reached their limit of {}"},
    {.ending = runner::ending::folder_entries,
     .name = "folder_entries",
     .limit = [](const runner::limits& limit) { return std::to_string(limit.folder_entries); },
     .run = "its folder held more than {} entries: the run was stopped",
     .verdict = "the folder limit",
     .compile = "the compiler's files reached their limit of {} entries"},
    {.ending = runner::ending::waiting_for_input, .name = "waiting_for_input"},
    {.ending = runner::ending::diverged, .name = "diverged"},
}};

// The description of the ending.
constexpr const ending_description& description_of(runner::ending ending)
{
    return endings[static_cast<std::size_t>(ending)];
}

// Each ending with its name, as the results' JSON names them.
inline constexpr std::array<std::pair<runner::ending, std::string_view>, endings.size()>
    ending_names = [] {
        std::array<std::pair<runner::ending, std::string_view>, endings.size()> names;
        for (std::size_t i = 0; i < endings.size(); ++i) {
            names[i] = {endings[i].ending, endings[i].name};
        }
        return names;
    }();

// The ending's words, as a row's failure, a verdict and a compile say them, with the limit
// that the run was held to; empty for an ending that has none.
std::string run_words(runner::ending ending, const runner::limits& limit);
std::string verdict_words(runner::ending ending, const runner::limits& limit);
std::string compile_words(runner::ending ending, const runner::limits& limit);

} // namespace judge
