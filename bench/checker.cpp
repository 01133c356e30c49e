// The check tool itself as a workload: on our own build (once, and four times at once), on a
// program that prints without end, on the folders of the check's own tests as a class, and on a
// class of faithful students one of whom loops without end; with the time each takes and the
// most memory that the check tool held (its largest resident set, reported as check_peak_MiB;
// the confined programs and compilers are not counted in it).
#include "workload.hpp"

#include "tables/registry.hpp"

#include <algorithm>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path check_tool()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "checker" / "check";
}

// One run of the check tool with the arguments.
runner::run_result check_once(const std::vector<std::string>& arguments)
{
    const runner::temporary_directory directory;
    return runner::run(
        check_tool(),
        {},
        {.limit = {.wall_time = 600s}, .directory = directory.path(), .arguments = arguments});
}

std::vector<std::string> our_own_build()
{
    return {(check_tool().parent_path().parent_path() / "bin").string(), "--strict"};
}

// Runs the check tool with the arguments once per iteration, and reports the largest resident
// set of any run.
void run_check(benchmark::State& state, const std::vector<std::string>& arguments)
{
    std::size_t peak = 0;
    for (auto _ : state) {
        const runner::run_result result = check_once(arguments);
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
    run_check(state, our_own_build());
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

// Four checks of our own build at once, as on a shared teaching server: each must pass.
void check_four_at_once(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<runner::run_result> results(4);
        {
            std::vector<std::jthread> checks;
            for (runner::run_result& result : results) {
                checks.emplace_back([&result] { result = check_once(our_own_build()); });
            }
        }
        for (const runner::run_result& result : results) {
            if (result.status != 0) {
                state.SkipWithError(("a check did not pass: " + result.output).c_str());
                return;
            }
        }
    }
}

// The literal builds, written from their programs' descriptions, of the programs of one folder
// ("loops"), or of every program (an empty folder).
std::vector<fs::path> literal_builds(std::string_view folder)
{
    const fs::path literal = CHECKER_TESTS "/literal";
    std::vector<fs::path> files;
    for (const tables::program& each : tables::all_programs()) {
        if (folder.empty() || each.folder == folder) {
            files.push_back(literal / (std::string(each.name) + ".c"));
        }
    }
    // hello_greeting's second file.
    if (folder.empty()) {
        files.push_back(literal / "hello");
    }
    return files;
}

// A class of students who each hand in the literal builds of an assignment, of whom one counts
// sum_to_n_while past the largest integer without end, checked as a teacher checks it, with the
// sanitizer pass: the counting loops (argument 0) or every program of the course (1).
void check_a_class_with_an_endless_loop(benchmark::State& state)
{
    const runner::temporary_directory directory;
    const fs::path class_folder = directory.path() / "class";
    const std::vector<fs::path> handed_in = literal_builds(state.range(1) == 0 ? "loops" : "");
    for (int student = 1; student <= state.range(0); ++student) {
        const fs::path folder = class_folder / ("student" + std::to_string(student));
        fs::create_directories(folder);
        for (const fs::path& file : handed_in) {
            fs::copy(file, folder);
        }
        if (student == 1) {
            fs::copy(CHECKER_TESTS "/class/wrapping/sum_to_n_while.c",
                     folder,
                     fs::copy_options::overwrite_existing);
        }
    }
    const auto programs =
        std::count_if(handed_in.begin(), handed_in.end(), [](const fs::path& file) {
            return file.extension() == ".c";
        });
    state.counters["programs"] = static_cast<double>(state.range(0) * programs);
    run_check(state, {class_folder.string()});
}

} // namespace

BENCHMARK(check_passes_our_own_build)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_stops_a_program_that_prints_without_end)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_a_class)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_four_at_once)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_a_class_with_an_endless_loop)
    ->Args({8, 0})
    ->Args({32, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Eight students who each hand in the whole course, 616 programs: most of a minute.
BENCHMARK(check_a_class_with_an_endless_loop)
    ->Name("minutes/check_a_class_of_whole_courses_with_an_endless_loop")
    ->Args({8, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
