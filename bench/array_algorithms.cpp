// Heavy workloads for the array programs, each a real run of the release build fed from a pipe.
#include "workload.hpp"

namespace {

// Runs program on input once per iteration; reports the bytes typed per second.
void run_program(benchmark::State& state, const char* program, const std::string& input)
{
    bench::run_workload(state, program, input);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// 20000 values typed in descending order, so that the quadratic exchange sort makes many of its
// exchanges as well as all of its 200 million comparisons.
void heap_array_sort_sorts_20000_values(benchmark::State& state)
{
    std::string input = "20000\n";
    for (int value = 20000; value > 0; --value) {
        input += std::to_string(value) + "\n";
    }
    run_program(state, "heap_array_sort", input);
}

} // namespace

BENCHMARK(heap_array_sort_sorts_20000_values)->Unit(benchmark::kMillisecond)->UseRealTime();
