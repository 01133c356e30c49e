// ./check DIR: a verdict per program for another build of the programs, or for a folder of
// students' sources, from the rows of the project's tables.
#include "checking/archives.hpp"
#include "checking/drawn.hpp"
#include "checking/rows.hpp"
#include "checking/students.hpp"
#include "checking/workers.hpp"
#include "command_line/help.hpp"
#include "command_line/names.hpp"
#include "command_line/options.hpp"
#include "command_line/refusal.hpp"
#include "reports/files/files_at_the_end.hpp"
#include "reports/terminal/check_report.hpp"
#include "reports/terminal/student_report.hpp"
#include "results/merge.hpp"
#include "results/record.hpp"

#include "judge/sanitizer_report.hpp"
#include "runner/memory_budget.hpp"
#include "runner/process.hpp"
#include "runner/sandbox.hpp"
#include "runner/tool.hpp"
#include "text/text.hpp"
#include "text/units.hpp"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The folders and archives given, each as it canonically is, or a refusal of one that is not
// there, or is neither a folder nor a file, or is an archive that this check tool cannot read.
std::vector<std::filesystem::path> existing_inputs(const std::vector<std::string>& given)
{
    std::vector<std::filesystem::path> found;
    for (const std::string& each : given) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(each, error);
        const bool archive = std::filesystem::is_regular_file(status) &&
                             (check::reads_archives() || check::archive_named(each));
        if (archive && !check::reads_archives()) {
            throw check::refusal(check::archives_need_the_library(check::shown_name(each)));
        }
        if (!std::filesystem::is_directory(status) && !archive) {
            throw check::refusal(check::shown_name(each) + (std::filesystem::exists(status)
                                                                ? ": not a folder"
                                                                : ": no such folder"));
        }
        found.push_back(std::filesystem::canonical(each));
    }
    return found;
}

// The check's own folder, which every temporary folder of the check goes in and which goes at
// every end of the check (a refusal included, as a static), or a refusal when it cannot be made
// (TMPDIR names a folder that is missing or cannot be written).
const runner::process_folder& folder_of_the_check()
{
    try {
        static const runner::process_folder folder("check");
        return folder;
    } catch (const std::system_error& failed) {
        const char* setting = std::getenv("TMPDIR");
        const std::string where = setting != nullptr && *setting != '\0'
                                      ? "TMPDIR " + check::shown_name(setting)
                                      : "/tmp (TMPDIR is not set)";
        throw check::refusal("cannot make a folder in " + where + ": " + failed.code().message());
    }
}

// A folder in the check's own, for the files unpacked or the compiled programs, or a refusal.
std::unique_ptr<runner::temporary_directory> folder_in_the_check()
{
    try {
        return std::make_unique<runner::temporary_directory>();
    } catch (const std::system_error& failed) {
        throw check::refusal("cannot make a folder in " +
                             check::shown_name(folder_of_the_check().path().string()) + ": " +
                             failed.code().message());
    }
}

// Ctrl-C, Ctrl-\, a hang-up or a kill stops the check without leaving behind the programs it runs
// (a program that never ends would go on for ever) or their temporary folders. The signals are
// blocked in every thread and awaited by one of their own.
void end_cleanly_when_stopped()
{
    static sigset_t stopping;
    ::sigemptyset(&stopping);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        ::sigaddset(&stopping, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    static std::atomic<bool> being_stopped = false;
    std::thread([] {
        int signal = 0;
        ::sigwait(&stopping, &signal);
        being_stopped = true;
        runner::end_all_runs();
        std::cerr << "\ncheck: stopped by " << text::signal_name(signal) << "\n";
        std::_Exit(128 + signal);
    }).detach();
    // An exception that nothing catches still ends the runs and removes the check's folder. While
    // the check is being stopped, a worker whose folder has just gone may throw: the thread that
    // stops the check ends it, with the signal's status.
    static const std::terminate_handler reported = std::get_terminate();
    std::set_terminate([] {
        if (being_stopped) {
            while (true) {
                ::pause();
            }
        }
        runner::end_all_runs();
        reported();
    });
}

// What ./check, the script at the root, asks of the tool, through the environment so that no
// folder's name on the command line can stand for it. CHECK_PLAN set: print which of our
// programs to build for this command line, or nothing where it needs none (the help, --merge, a
// DIR with --drawn 0). CHECK_OWN_BUILD=DIR: DIR holds that build, which a command line without
// DIR checks, our choices counted, unconfined as our own build may be. CHECK_REFERENCE=DIR: DIR
// holds our build of the programs as committed, whose outputs the drawn rows expect. And of
// bench/run: CHECK_COSTS=FILE, where the check writes what it cost when it ends.
struct script_request {
    bool plan = false;
    std::optional<std::filesystem::path> own_build;
    std::optional<std::filesystem::path> reference;
    std::optional<std::filesystem::path> costs;
};

script_request asked_by_the_script()
{
    script_request asked;
    const char* plan = std::getenv("CHECK_PLAN");
    asked.plan = plan != nullptr && *plan != '\0';
    if (const char* own = std::getenv("CHECK_OWN_BUILD"); own != nullptr && *own != '\0') {
        asked.own_build = own;
    }
    if (const char* reference = std::getenv("CHECK_REFERENCE");
        reference != nullptr && *reference != '\0') {
        asked.reference = reference;
    }
    if (const char* costs = std::getenv("CHECK_COSTS"); costs != nullptr && *costs != '\0') {
        asked.costs = costs;
    }
    // None reaches a program that the check runs unconfined.
    for (const char* name : {"CHECK_PLAN", "CHECK_OWN_BUILD", "CHECK_REFERENCE", "CHECK_COSTS"}) {
        ::unsetenv(name);
    }
    return asked;
}

// Holds the check's compiles and runs, all of them at once, to half of the memory that the machine
// has available as the check starts; the other half is left to the system, to the teacher's own
// programs, and to what the runs take between two looks at them. CHECK_MEMORY_BUDGET_MIB sets
// another budget, in mebibytes, for the tests of the budget. False, with a line that says why,
// when that setting is not a whole number of mebibytes.
bool budget_the_runs()
{
    std::size_t budget = runner::available_memory() / 2;
    if (const char* setting = std::getenv("CHECK_MEMORY_BUDGET_MIB");
        setting != nullptr && *setting != '\0') {
        const std::string_view given = setting;
        std::size_t mebibytes = 0;
        const auto [end, failed] = std::from_chars(given.begin(), given.end(), mebibytes);
        if (failed != std::errc() || end != given.end() || mebibytes == 0 ||
            mebibytes > budget / runner::mebibyte * 2) {
            std::cerr << "check: CHECK_MEMORY_BUDGET_MIB takes a whole number of mebibytes, "
                         "from 1 to what the machine has available, not '"
                      << text::safe(given) << "'\n";
            return false;
        }
        budget = mebibytes * runner::mebibyte;
        // It reaches no program that the check runs unconfined.
        ::unsetenv("CHECK_MEMORY_BUDGET_MIB");
    }
    // Where the memory available cannot be read, nothing is budgeted.
    if (budget > 0) {
        runner::budget_every_run(budget);
    }
    return true;
}

// The programs that the students of the folders given are checked for, of those that draw rows,
// each once, in name order.
std::vector<std::string> drawing_programs_of(const check::command_line& given,
                                             const std::vector<std::string_view>& names)
{
    const check::options& chosen = given.chosen;
    folder_of_the_check();
    const auto unpacked = folder_in_the_check();
    const check::students_found found =
        check::students_of(existing_inputs(given.folders), names, unpacked->path());
    return check::programs_that_draw(
        check::in_shard(found.students, chosen.part), names, chosen.programs);
}

// The programs that ./check builds for a command line, a name a line: for a command line without
// DIR, those of the roster, or all; for one with DIR, those that its students are checked for and
// that draw rows, unless it draws none. A name that is no program's, or a folder that is not
// there, ends it as it would end the check.
int print_plan(const check::command_line& given)
{
    if (given.chosen.help || given.chosen.merge ||
        (!given.folders.empty() && given.chosen.drawn == 0)) {
        return 0;
    }
    if (!given.folders.empty()) {
        const check::rows_by_program rows = check::all_rows();
        const std::vector<std::string_view> names = check::program_names(rows);
        check::check_the_roster(given.chosen.programs, names);
        for (const std::string& program : drawing_programs_of(given, names)) {
            std::cout << program << "\n";
        }
        return 0;
    }
    if (given.chosen.sanitize) {
        std::cerr << "check: --sanitize is for a folder of sources; our own programs build under "
                     "the sanitizers with cmake --workflow --preset sanitize\n";
        return 2;
    }
    const check::rows_by_program rows = check::all_rows();
    const std::vector<std::string_view> names = check::program_names(rows);
    check::check_the_roster(given.chosen.programs, names);
    if (given.chosen.programs.empty()) {
        std::cout << text::joined(names, "\n") << "\n";
    } else {
        std::cout << text::joined(given.chosen.programs, "\n") << "\n";
    }
    return 0;
}

// What the check cost, in one line of the file: the runs it made (compiles too), the processor
// time of their processes, and the check's own, each in milliseconds.
void write_the_costs(const std::filesystem::path& file)
{
    rusage own{};
    ::getrusage(RUSAGE_SELF, &own);
    const auto milliseconds = [](const timeval& time) {
        return time.tv_sec * 1000 + time.tv_usec / 1000;
    };
    const runner::run_costs runs = runner::costs_so_far();
    std::ofstream(file) << "runs " << runs.runs << " runs_cpu_ms " << runs.cpu_time.count()
                        << " own_cpu_ms " << milliseconds(own.ru_utime) + milliseconds(own.ru_stime)
                        << "\n";
}

// The rows drawn for the programs that the students of the shard are checked for, with the seed
// given or one of the check's own, from our own build: the folder that the script names, or
// else the programs of the tool's own build tree.
check::drawn_rows drawn_for_the_check(const check::options& chosen,
                                      const check::students_found& found,
                                      const check::rows_by_program& rows,
                                      const script_request& asked)
{
    const std::uint64_t seed = chosen.seed ? *chosen.seed : check::fresh_seed();
    if (chosen.drawn == 0) {
        return {.per_program = 0, .seed = seed};
    }
    const std::vector<std::string_view> names = check::program_names(rows);
    const std::vector<std::string> programs = check::programs_that_draw(
        check::in_shard(found.students, chosen.part), names, chosen.programs);
    const check::reference_build ours = {
        .folder =
            asked.reference
                ? *asked.reference
                : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                      "bin",
        .sanitized = judge::built_with_sanitizers,
        .confined = chosen.confined};
    return check::draw_rows(programs, chosen.drawn, seed, rows, ours, chosen.jobs);
}

// The reports of the results: on standard output, then the files. The exit status of the check.
int report_and_write(const check::options& chosen, check::files_at_the_end& files,
                     const check::check_results& results,
                     const std::optional<std::filesystem::path>& costs = std::nullopt)
{
    check::print_check(std::cout, results, check::report_width(), chosen.out);
    if (costs) {
        write_the_costs(*costs);
    }
    if (!files.write(results)) {
        return 2;
    }
    return check::all_pass(results) ? 0 : 1;
}

// ./check --merge FILE...: the reports of the shards' results, as one check would write them.
int merge(const check::command_line& given)
{
    const check::check_results whole = check::merge_shards(given, check::all_rows());
    check::files_at_the_end files(given.chosen);
    return report_and_write(given.chosen, files, whole);
}

// What ./check does, from its command line to its exit status.
int check_as_asked(int argc, char** argv)
{
    check::command_line given = check::parse(argc, argv);
    const script_request asked = asked_by_the_script();
    if (asked.plan) {
        return print_plan(given);
    }
    if (given.chosen.help) {
        check::print_help();
        return 0;
    }
    if (given.chosen.merge) {
        return merge(given);
    }
    check::options& chosen = given.chosen;
    const bool our_own_programs = given.folders.empty() && asked.own_build;
    if (our_own_programs) {
        given.folders.push_back(asked.own_build->string());
        chosen.strict = true;
        chosen.confined = false;
    }
    if (given.folders.empty()) {
        check::usage_error("no DIR given");
    }
    chosen.folders = existing_inputs(given.folders);
    folder_of_the_check();
    if (chosen.confined) {
        if (const std::string why = runner::sandbox_unavailable(); !why.empty()) {
            std::cerr << "check: " << why << "\n";
            return 2;
        }
    }
    if (!budget_the_runs()) {
        return 2;
    }
    const check::rows_by_program rows = check::all_rows();
    const std::vector<std::string_view> names = check::program_names(rows);
    check::check_the_roster(chosen.programs, names);
    check::files_at_the_end files(chosen);
    const auto unpacked = folder_in_the_check();
    const check::students_found found = check::students_of(chosen.folders, names, unpacked->path());
    const check::drawn_rows drawn = drawn_for_the_check(chosen, found, rows, asked);
    const auto compiled = folder_in_the_check();
    check::check_results results =
        check::check_students(chosen, found, check::with_drawn_rows(rows, drawn), compiled->path());
    results.drawn = drawn;
    results.our_own_programs = our_own_programs;
    return report_and_write(chosen, files, results, asked.costs);
}

} // namespace

// The one place where the check ends, but for a signal that stops it: a refusal unwinds to here
// and is said in its line, and the check ends with its status; the check's folder, a static,
// goes as main returns.
int main(int argc, char** argv)
{
    runner::reserve_standard_streams();
    runner::ignore_broken_pipes();
    end_cleanly_when_stopped();
    try {
        return check_as_asked(argc, argv);
    } catch (const check::refusal& refused) {
        std::cerr << "check: " << refused.what() << "\n";
        return refused.status();
    }
}
