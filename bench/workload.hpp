// What every workload does: run a built program as a real process, fed from a pipe.
#pragma once

#include "runner/process.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

using namespace std::chrono_literals;

// Runs program once per iteration of state, with input typed on its standard input and its
// output sent through a pipe to this process, or to output_path when one is given; a run that
// fails or runs out of time stops the benchmark. Returns how many bytes one run printed.
inline std::size_t run_workload(benchmark::State& state, const char* program,
                                const std::string& input, const std::string& output_path = {})
{
    const runner::temporary_directory directory;
    const runner::run_options options = {.limit = {.wall_time = 600s, .output = runner::gibibyte},
                                         .directory = directory.path(),
                                         .output_path = output_path};
    std::size_t printed = 0;
    for (auto _ : state) {
        const runner::run_result result =
            runner::run(runner::program_path(program), {{"", input}}, options);
        if (result.ending != runner::ending::exited || result.status != 0) {
            state.SkipWithError("the program failed or ran out of time");
            break;
        }
        printed = result.output.size();
    }
    return printed;
}

// What a program that reads a count and then that many values is typed: the count, then the
// values from the count down to 1, a line each.
inline std::string descending_values(int count)
{
    std::string input = std::to_string(count) + "\n";
    for (int value = count; value > 0; --value) {
        input += std::to_string(value) + "\n";
    }
    return input;
}

// Runs program on input once per iteration; reports the bytes typed per second.
inline void run_program(benchmark::State& state, const char* program, const std::string& input)
{
    run_workload(state, program, input);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

} // namespace bench
