// Our build held against a plain C program of the same algorithm (bench/plain_c/PROGRAM.c, built
// with the programs' own flags), on the heavy cases of the other workloads that plain C can do
// alike: what the C++ build, its console library and where the link puts its code cost over
// plain C. These run only when asked for by name: bench/run against_c runs them all, best
// pinned to a quiet core (taskset -c N bench/run against_c).
#include "workload.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The plain C program of the same algorithm as program, built beside the workloads.
std::filesystem::path plain_c_path(const std::string& program)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / (program + "_in_c");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the plain C program and ours on input back to back, once each per iteration, the C one
// first on every other iteration, so that neither always runs second; a change in the machine's
// load falls on both runs of a pair alike. Both must print the same output. Reports the median
// processor time of each run, c_ms and ours_ms, and the median of ours over the C one's, pair
// by pair, as to_c.
void against_c(benchmark::State& state, const std::string& program, const std::string& input)
{
    const runner::temporary_directory directory;
    const runner::run_options options = {.limit = {.wall_time = 600s, .output = runner::gibibyte},
                                         .directory = directory.path()};
    const auto run = [&](const std::filesystem::path& executable) {
        return runner::run(executable, {{"", input}}, options);
    };
    const auto failed = [](const runner::run_result& result) {
        return result.ending != runner::ending::exited || result.status != 0;
    };
    const std::filesystem::path ours = runner::program_path(program);
    const std::filesystem::path plain_c = plain_c_path(program);

    std::vector<double> c_ms;
    std::vector<double> ours_ms;
    std::vector<double> ratios;
    for (auto _ : state) {
        const bool c_first = c_ms.size() % 2 == 0;
        runner::run_result c_run;
        runner::run_result our_run;
        if (c_first) {
            c_run = run(plain_c);
            our_run = run(ours);
        } else {
            our_run = run(ours);
            c_run = run(plain_c);
        }
        if (failed(c_run) || failed(our_run)) {
            state.SkipWithError("a program failed or ran out of time");
            break;
        }
        if (c_run.output != our_run.output) {
            state.SkipWithError("the plain C program does not print what ours prints");
            break;
        }
        const auto c_time = static_cast<double>(std::max(c_run.cpu_time, 1ms).count());
        const auto our_time = static_cast<double>(our_run.cpu_time.count());
        c_ms.push_back(c_time);
        ours_ms.push_back(our_time);
        ratios.push_back(our_time / c_time);
    }
    if (!ratios.empty()) {
        state.counters["c_ms"] = median(c_ms);
        state.counters["ours_ms"] = median(ours_ms);
        state.counters["to_c"] = median(ratios);
    }
}

const std::string largest_integer = std::to_string(std::numeric_limits<int>::max()) + "\n";

// Each pair of runs takes from a third of a second to a second and a half.
constexpr int pairs = 7;

} // namespace

BENCHMARK_CAPTURE(against_c, number_tools_menu_lists_armstrong_numbers, "number_tools_menu",
                  "1\n10000000\n4\n")
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(against_c, number_tools_menu_lists_primes, "number_tools_menu", "2\n100000\n4\n")
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(against_c, recursion_menu_prints_a_long_series, "recursion_menu",
                  "2\n4000000\n3\n")
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(against_c, sum_to_n_for_adds_up_to_the_largest_integer, "sum_to_n_for",
                  largest_integer)
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(against_c, sum_to_n_while_adds_up_to_the_largest_integer, "sum_to_n_while",
                  largest_integer)
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(against_c, heap_array_sort_sorts_20000_values, "heap_array_sort",
                  bench::descending_values(20000))
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(against_c, count_up_n_prints_ten_million_terms, "count_up_n", "10000000\n")
    ->Iterations(pairs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
