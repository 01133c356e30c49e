// The check tool itself as a workload: on our own build, on a program that prints without end,
// and on a class of students' folders, with the time each takes and the most memory that the
// check tool held (its largest resident set, reported as check_peak_MiB; the confined programs
// and compilers are not counted in it).
#include "workload.hpp"

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path check_tool()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "checker" / "check";
}

// Runs the check tool with the arguments once per iteration, and reports the largest resident
// set of any run.
void run_check(benchmark::State& state, const std::vector<std::string>& arguments)
{
    const runner::temporary_directory directory;
    const runner::run_options options = {
        .limit = {.wall_time = 600s}, .directory = directory.path(), .arguments = arguments};
    std::size_t peak = 0;
    for (auto _ : state) {
        const runner::run_result result = runner::run(check_tool(), {}, options);
        if (result.status < 0 || result.status > 1) {
            state.SkipWithError(("the check failed: " + result.errors).c_str());
            break;
        }
        peak = std::max(peak, result.own_peak_memory);
    }
    state.counters["check_peak_MiB"] = static_cast<double>(peak) / (1024 * 1024);
}

void check_passes_our_own_build(benchmark::State& state)
{
    run_check(state, {(check_tool().parent_path().parent_path() / "bin").string(), "--strict"});
}

// count_up_100_for printing its first number without end: stopped at once.
void check_stops_a_program_that_prints_without_end(benchmark::State& state)
{
    run_check(state, {CHECKER_TESTS "/class/endless", "--program", "count_up_100_for"});
}

// Every folder of the check's own tests as a student: faulty sources, sources that do not end,
// other choices than ours, hostile submissions, and a student who prints without end.
void check_a_class(benchmark::State& state)
{
    run_check(state,
              {CHECKER_TESTS "/fixture",
               CHECKER_TESTS "/endings",
               CHECKER_TESTS "/other_choices",
               CHECKER_TESTS "/hostile",
               CHECKER_TESTS "/class/endless"});
}

} // namespace

BENCHMARK(check_passes_our_own_build)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_stops_a_program_that_prints_without_end)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_a_class)->Unit(benchmark::kSecond)->Iterations(1);
