// Heavy workloads for the counting loops, each a real run of the release build: long listings
// into a pipe, at the speed of buffered output, and the loops that run to the largest integer.
#include "workload.hpp"

#include <limits>

namespace {

// Runs program with the bound n once per iteration; reports the terms per second, and returns
// how many bytes one run printed through the pipe.
std::size_t run_loop(benchmark::State& state, const char* program, int n,
                     const std::string& output_path = {})
{
    const std::size_t printed =
        bench::run_workload(state, program, std::to_string(n) + "\n", output_path);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    return printed;
}

// A listing through the pipe: reports its bytes per second too.
void run_listing(benchmark::State& state, const char* program, int n)
{
    const std::size_t printed = run_loop(state, program, n);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * printed));
}

// Ten million terms, 78.9 MB of listing through a pipe.
void count_up_n_prints_ten_million_terms(benchmark::State& state)
{
    run_listing(state, "count_up_n", 10'000'000);
}

void count_down_n_prints_ten_million_terms(benchmark::State& state)
{
    run_listing(state, "count_down_n", 10'000'000);
}

// Over two billion passes, and one line of output: the cost of the loop itself.
void sum_to_n_for_adds_up_to_the_largest_integer(benchmark::State& state)
{
    run_loop(state, "sum_to_n_for", std::numeric_limits<int>::max());
}

void sum_to_n_while_adds_up_to_the_largest_integer(benchmark::State& state)
{
    run_loop(state, "sum_to_n_while", std::numeric_limits<int>::max());
}

// Over two billion terms, 21 GB of listing, thrown away: shows that the loop ends after the
// largest integer, and what the whole listing costs. Minutes, not seconds: its name starts with
// minutes/, so bench/run runs it only when asked for it by name.
void count_up_n_prints_up_to_the_largest_integer(benchmark::State& state)
{
    run_loop(state, "count_up_n", std::numeric_limits<int>::max(), "/dev/null");
}

} // namespace

BENCHMARK(count_up_n_prints_ten_million_terms)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(count_down_n_prints_ten_million_terms)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sum_to_n_for_adds_up_to_the_largest_integer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(sum_to_n_while_adds_up_to_the_largest_integer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(count_up_n_prints_up_to_the_largest_integer)
    ->Name("minutes/count_up_n_prints_up_to_the_largest_integer")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
