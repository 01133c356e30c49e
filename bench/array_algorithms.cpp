// Heavy workloads for the array programs, each a real run of the release build fed from a pipe.
#include "workload.hpp"

namespace {

// 20000 values typed in descending order, so that the quadratic exchange sort makes many of its
// exchanges as well as all of its 200 million comparisons.
void heap_array_sort_sorts_20000_values(benchmark::State& state)
{
    bench::run_program(state, "heap_array_sort", bench::descending_values(20000));
}

} // namespace

BENCHMARK(heap_array_sort_sorts_20000_values)->Unit(benchmark::kMillisecond)->UseRealTime();
