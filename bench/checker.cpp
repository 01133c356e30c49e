// The check tool itself as a workload: on our own build (once, and four times at once), on a
// program that prints without end, on the folders of the check's own tests as a class, and on a
// class of faithful students one of whom loops without end; with the time each takes and the
// most memory that the check tool held (its largest resident set, reported as check_peak_MiB;
// the confined programs and compilers are not counted in it).
#include "workload.hpp"

#include "tables/registry.hpp"

#include <algorithm>
#include <fstream>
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

// A class folder of students who each hand in the literal builds of the programs of a folder
// ("loops") or of every program (an empty folder); the first of them, where endless is true,
// counts sum_to_n_while past the largest integer without end.
fs::path class_of(const fs::path& where, int students, std::string_view folder, bool endless)
{
    const fs::path class_folder = where / "class";
    const std::vector<fs::path> handed_in = literal_builds(folder);
    for (int student = 1; student <= students; ++student) {
        const fs::path own = class_folder / ("student" + std::to_string(student));
        fs::create_directories(own);
        for (const fs::path& file : handed_in) {
            fs::copy(file, own);
        }
        if (student == 1 && endless) {
            fs::copy(CHECKER_TESTS "/class/wrapping/sum_to_n_while.c",
                     own,
                     fs::copy_options::overwrite_existing);
        }
    }
    return class_folder;
}

// What the check wrote of its costs (CHECK_COSTS), each in the unit it is written in.
struct costs {
    double runs = 0;
    double runs_cpu_ms = 0;
    double own_cpu_ms = 0;
};

costs costs_in(const fs::path& file)
{
    std::ifstream in(file);
    costs read;
    std::string name;
    while (in >> name) {
        double value = 0;
        in >> value;
        if (name == "runs") {
            read.runs = value;
        } else if (name == "runs_cpu_ms") {
            read.runs_cpu_ms = value;
        } else if (name == "own_cpu_ms") {
            read.own_cpu_ms = value;
        }
    }
    return read;
}

// A class of students who each hand in the literal builds of an assignment, of whom one counts
// sum_to_n_while past the largest integer without end, checked as a teacher checks it, with the
// sanitizer pass: the counting loops (argument 0) or every program of the course (1).
void check_a_class_with_an_endless_loop(benchmark::State& state)
{
    const runner::temporary_directory directory;
    const std::string_view folder = state.range(1) == 0 ? "loops" : "";
    const fs::path class_folder =
        class_of(directory.path(), static_cast<int>(state.range(0)), folder, true);
    const std::vector<fs::path> handed_in = literal_builds(folder);
    const auto programs =
        std::count_if(handed_in.begin(), handed_in.end(), [](const fs::path& file) {
            return file.extension() == ".c";
        });
    state.counters["programs"] = static_cast<double>(state.range(0) * programs);
    run_check(state, {class_folder.string()});
}

// A class of students who each hand in the whole course, the literal builds of every program,
// checked as a teacher checks them, with the sanitizer pass, every program of which must pass:
// the time it takes, the check process's own processor time (check_cpu_s) and its share of all
// the processor time that the check and everything it started took (check_share), the runs a
// second (compiles too), and the share of that processor time spent neither in the compiles
// nor in the students' programs (outside_share): the keepers', bwrap's and the check's own.
void check_a_class_of_whole_courses(benchmark::State& state)
{
    const runner::temporary_directory directory;
    const fs::path class_folder =
        class_of(directory.path(), static_cast<int>(state.range(0)), "", false);
    const fs::path costs_file = directory.path() / "costs";
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const runner::run_result result =
            runner::run(check_tool(),
                        {},
                        {.limit = {.wall_time = 1200s},
                         .directory = directory.path(),
                         .environment = {"CHECK_COSTS=" + costs_file.string()},
                         .arguments = {class_folder.string()}});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        if (result.status != 0) {
            state.SkipWithError(
                ("a faithful program did not pass: " +
                 result.output.substr(result.output.size() -
                                      std::min<std::size_t>(2000, result.output.size())))
                    .c_str());
            break;
        }
        const costs spent = costs_in(costs_file);
        const double total_ms = static_cast<double>(result.cpu_time.count());
        state.counters["programs"] = static_cast<double>(state.range(0) * 77);
        state.counters["check_cpu_s"] = spent.own_cpu_ms / 1000;
        state.counters["check_share"] = spent.own_cpu_ms / total_ms;
        state.counters["runs_per_s"] = spent.runs / took.count();
        state.counters["outside_share"] = (total_ms - spent.runs_cpu_ms) / total_ms;
        state.counters["check_peak_MiB"] =
            static_cast<double>(result.own_peak_memory) / (1024 * 1024);
    }
}

// The seconds that one check with the arguments takes, which must pass.
double seconds_of_a_passing_check(benchmark::State& state,
                                  const std::vector<std::string>& arguments)
{
    const auto started = std::chrono::steady_clock::now();
    const runner::run_result result = check_once(arguments);
    if (result.status != 0) {
        state.SkipWithError(("a check did not pass: " + result.output + result.errors).c_str());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What drawing costs a check of our own build: the check without drawn rows and with the usual
// ten a program, five times each in turn; the median seconds of each, and the share of the time
// that the drawn rows add (added_share).
void check_cost_of_drawing(benchmark::State& state)
{
    const std::string folder = our_own_build().front();
    for (auto _ : state) {
        std::vector<double> without;
        std::vector<double> drawing;
        for (int i = 0; i < 5 && !state.error_occurred(); ++i) {
            without.push_back(
                seconds_of_a_passing_check(state, {folder, "--strict", "--drawn", "0"}));
            drawing.push_back(seconds_of_a_passing_check(
                state, {folder, "--strict", "--drawn", "10", "--seed", std::to_string(i)}));
        }
        if (state.error_occurred()) {
            break;
        }
        state.counters["without_s"] = median(without);
        state.counters["drawn_10_s"] = median(drawing);
        state.counters["added_share"] = median(drawing) / median(without) - 1;
    }
}

// A thousand drawn rows a program, from four seeds of 250 each, against every faithful build that
// the project has, every one of which must pass: the literal builds, the faithful builds written
// for the drawn rows, the build with other choices than ours, as a class of three; and our own
// build, with --strict.
void check_draws_a_thousand_rows_a_program(benchmark::State& state)
{
    const runner::temporary_directory directory;
    const fs::path class_folder = directory.path() / "class";
    for (const char* build : {"literal", "faithful", "other_choices"}) {
        fs::create_directories(class_folder / build);
        fs::copy(fs::path(CHECKER_TESTS) / build, class_folder / build);
    }
    for (auto _ : state) {
        for (int seed = 1; seed <= 4 && !state.error_occurred(); ++seed) {
            const std::vector<std::string> drawing = {
                "--drawn", "250", "--seed", std::to_string(seed)};
            std::vector<std::string> of_the_class = {class_folder.string()};
            of_the_class.insert(of_the_class.end(), drawing.begin(), drawing.end());
            seconds_of_a_passing_check(state, of_the_class);
            std::vector<std::string> of_our_own = our_own_build();
            of_our_own.insert(of_our_own.end(), drawing.begin(), drawing.end());
            seconds_of_a_passing_check(state, of_our_own);
        }
        state.counters["drawn_a_program"] = 4 * 250;
    }
}

} // namespace

BENCHMARK(check_cost_of_drawing)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_draws_a_thousand_rows_a_program)
    ->Name("minutes/check_draws_a_thousand_rows_a_program")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(check_passes_our_own_build)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_stops_a_program_that_prints_without_end)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_a_class)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_four_at_once)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(check_a_class_with_an_endless_loop)
    ->Args({8, 0})
    ->Args({32, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Thirty students who each hand in the whole course, 2310 programs, every one of which passes.
BENCHMARK(check_a_class_of_whole_courses)
    ->Name("minutes/check_a_class_of_whole_courses")
    ->Arg(30)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Eight students who each hand in the whole course, 616 programs: most of a minute.
BENCHMARK(check_a_class_with_an_endless_loop)
    ->Name("minutes/check_a_class_of_whole_courses_with_an_endless_loop")
    ->Args({8, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
