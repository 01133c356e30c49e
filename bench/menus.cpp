// Heavy workloads for the menu programs, each a real run of the release build fed from a pipe.
#include "workload.hpp"

namespace {

// A million numbers typed into one addition: the cost of reading answers from a pipe.
void calculator_menu_adds_a_million_numbers(benchmark::State& state)
{
    std::string input = "1\n1000000\n";
    for (int i = 0; i < 1000000; ++i) {
        input += "1.5\n";
    }
    input += "7\n";
    bench::run_program(state, "calculator_menu", input);
}

// The primes up to a bound, each number tried against every divisor up to half of it.
void number_tools_menu_lists_primes(benchmark::State& state)
{
    bench::run_program(
        state, "number_tools_menu", "2\n" + std::to_string(state.range(0)) + "\n4\n");
}

// The Armstrong numbers below a bound, each number's digits counted and raised recursively.
void number_tools_menu_lists_armstrong_numbers(benchmark::State& state)
{
    bench::run_program(
        state, "number_tools_menu", "1\n" + std::to_string(state.range(0)) + "\n4\n");
}

// A long Fibonacci series, printed term by term by the recursive function.
void recursion_menu_prints_a_long_series(benchmark::State& state)
{
    bench::run_program(state, "recursion_menu", "2\n" + std::to_string(state.range(0)) + "\n3\n");
}

} // namespace

BENCHMARK(calculator_menu_adds_a_million_numbers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(number_tools_menu_lists_primes)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(number_tools_menu_lists_armstrong_numbers)
    ->Arg(50000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(recursion_menu_prints_a_long_series)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
