// ./check DIR: a verdict per program for another build of the programs, or for a folder of
// students' sources, from the rows of the project's tables.
#include "class_report.hpp"
#include "html_report.hpp"
#include "names.hpp"
#include "programs.hpp"
#include "report.hpp"
#include "results_json.hpp"
#include "students.hpp"

#include "runner/copies.hpp"
#include "runner/process.hpp"
#include "runner/sandbox.hpp"
#include "runner/tool.hpp"
#include "tables/registry.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// The help's width: a terminal's of 80 columns.
constexpr std::size_t help_width = 80;
// Where the description of an option starts, and of a limit.
constexpr std::size_t option_column = 28;
constexpr std::size_t limit_column = 14;

// A paragraph of the help, wrapped.
void paragraph(const std::string& text)
{
    std::cout << text::wrapped(text, help_width) << "\n";
}

// An item of the help, its description wrapped beside it from the column.
void item(std::string_view name, const std::string& description, std::size_t column = option_column)
{
    const std::string lines = text::wrapped(description, help_width - column);
    std::string_view rest = lines;
    std::string lead = text::padded("  " + std::string(name), column);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n') + 1;
        std::cout << lead << rest.substr(0, end);
        rest.remove_prefix(end);
        lead = std::string(column, ' ');
    }
}

std::string limits_of_a_run()
{
    const runner::limits& run = judge::default_limits;
    return judge::seconds(run.cpu_time) +
           " of CPU time, or three times what the slowest build that the description allows "
           "needs, and " +
           std::to_string(judge::time_per_processor_time) + " times that in all (" +
           judge::seconds(run.wall_time) + " at least); " + judge::bytes(run.memory) +
           " of memory, and " + judge::bytes(run.address_space) +
           " of address space for each process (none with --sanitize, whose shadow memory needs "
           "more; rows with a memory limit of their own are not run then); files of " +
           judge::bytes(run.file_size) + ", and in its folder and its /tmp together " +
           judge::bytes(run.folder) + " and " + std::to_string(run.folder_entries) + " entries; " +
           std::to_string(run.processes) + " processes; " +
           judge::bytes(judge::short_output_limit) + " of output where a row expects little, " +
           judge::bytes(run.output) + " where it expects much; no shared memory";
}

std::string limits_of_a_compile()
{
    const runner::limits& compile = check::compile_limits;
    return judge::seconds(compile.wall_time) + ", " + judge::seconds(compile.cpu_time) +
           " of CPU time, " + judge::bytes(compile.memory) + " of memory, " +
           std::to_string(compile.processes) + " processes, " + judge::bytes(compile.output) +
           " of messages; it sees only the sources and headers of DIR (" +
           judge::bytes(runner::source_limits.each) + " each, " +
           judge::bytes(runner::source_limits.total) + " in all), read-only";
}

void print_help()
{
    std::cout << "usage: ./check [DIR...] [--program NAME[,NAME...]] [--strict] [--choices]\n"
                 "               [--csv FILE] [--junit FILE] [--html FILE] [--out DIR]\n"
                 "               [--json FILE] [--shard K/N] [--sanitize] [--no-sanitize]\n"
                 "               [--jobs N] [--no-sandbox] [--] [DIR...]\n"
                 "       ./check --merge FILE... [--csv FILE] [--junit FILE] [--html FILE]\n"
                 "               [--out DIR] [--json FILE] [--strict] [--choices]\n\n";
    paragraph("Checks the programs in each DIR against the rows of the project's tables and "
              "prints a verdict per program: passes, wrong output, wrong exit status, hangs, over "
              "a limit, crashes, sanitizer report, does not compile, or missing; then where each "
              "program that does not pass differs, on the row behind its verdict, with a hint "
              "where the difference shows a common fault. Without DIR, ./check rebuilds our own "
              "programs from their sources and checks them as --strict does.");
    paragraph("Each DIR is one student, named by the folder; a DIR that holds no program of its "
              "own but folders is a class, each folder in it a student. A student's folder holds "
              "executables named after the programs (calculator_menu, ...), another build, "
              "checked for every program; or sources, checked for the programs it holds: NAME.c, "
              "compiled by gcc " +
              text::joined(check::c_flags) + " -I DIR ... -lm, or NAME.cpp, compiled by g++ " +
              text::joined(check::cpp_flags) +
              " -I DIR, so that a source may include the files beside it. Where DIR holds a "
              "source and an executable of the same name, the source is compiled; NAME.c is "
              "taken before NAME.cpp. A file whose name is nearly a program's (Sum_Of_Three.c) "
              "gets a hint.");
    paragraph("Each row pins either behaviour that every build of the program must have (a "
              "required row), or what our programs do in a case that the program's description "
              "leaves open (an open row): the end of the input, answers not of the expected form "
              "or out of range, missing results such as division by 0, write and file errors. A "
              "program passes when all its required rows pass; open rows are not counted, but "
              "where the description still requires that the program end, it must end. "
              "--choices lists where a program differs on its open rows; --strict counts them.");
    paragraph("Every compile and every run is confined in bubblewrap (the Debian package "
              "bubblewrap): no terminal of yours, no network, nothing of your files or your "
              "environment, a read-only system, a temporary folder of its own, an unprivileged "
              "user even when ./check runs as root; and nothing that it started outlives it. Its "
              "limits, each a verdict with its reason when a program reaches it:");
    item("a run", limits_of_a_run(), limit_column);
    item("a compile", limits_of_a_compile(), limit_column);
    std::cout << "\n";
    item("--program NAME[,NAME...]",
         "the roster: check these programs, and a folder that lacks one has it missing");
    item("--strict", "count the open rows too");
    item("--choices",
         "list where the programs differ on the open rows, a line each (otherwise only their "
         "number is given)");
    item("--csv FILE",
         "also write a line per student and program to FILE: student, program, verdict (one "
         "word: pass, wrong_output, wrong_exit_status, hangs, crashes, over_limit, "
         "sanitizer_report, does_not_compile, missing, misnamed), detail, required rows "
         "passed, their number, open rows differing, seconds");
    item("--junit FILE",
         "also write JUnit XML to FILE: a test suite per student and program, a test case per "
         "row, with the rows not run as skipped");
    item("--html FILE",
         "also write a web page of the class to FILE: the grid, each cell a link to where that "
         "program differs, and a section per student that prints on a page of its own");
    item("--out DIR",
         "also write each student's report to DIR/STUDENT.txt, " +
             std::to_string(check::file_width) +
             " columns wide, and which file is whose to DIR/index.csv");
    item("--json FILE",
         "also write the results whole to FILE, as JSON: every student, verdict and row run, "
         "for --merge or another tool to read");
    item("--shard K/N",
         "check every N-th student from the K-th, for a class split over the machines of a CI "
         "matrix");
    item("--merge FILE...",
         "check nobody, but read the --json FILE of each shard and write the class's grid, CSV, "
         "JUnit and reports as one check of the whole class would; each program's seconds are "
         "its shard's");
    item("--no-sanitize",
         "leave out the second run of the required rows of a program built from source that "
         "passes, by its build with the sanitizers, which fails it on a memory error or "
         "undefined behaviour that its output does not show");
    item("--sanitize",
         "compile the sources with " + text::joined(check::sanitizer_flags) +
             " and run every program with the ASAN_OPTIONS and UBSAN_OPTIONS of our sanitizer "
             "build, leaks left unreported; rows with a memory limit are not run");
    item("--jobs N",
         "check N programs at once (default: one per processor, at most " +
             std::to_string(runner::slot_count) + ")");
    item("--no-sandbox",
         "compile and run unconfined, with the same limits but the process limit, and no "
         "call refused: only for a trusted build, such as our own");
    item("--help", "print this");
    item("--", "every argument after it is a DIR");
    std::cout << "\n";
    paragraph("A DIR whose name starts with - is taken only after --: ./check -- * checks every "
              "folder here, as ./check class/ checks every folder of class; an option that names "
              "a folder here is refused, so that no student's folder stands for an option.");
    paragraph("A report is as wide as the terminal, or as COLUMNS says, else " +
              std::to_string(check::usual_width) +
              " columns. Several students give each student's failing programs, then a grid: a "
              "line per student with a score, a column per program; with --out, the failing "
              "programs are in the students' reports alone.");
    std::cout << text::wrapped(
        "Exit status: 0 when every required row (with --strict, every row) of every program "
        "checked passes, 1 when one does not, 2 for a wrong command line, a folder that is not "
        "there, a file that cannot be written, or a build of our own programs that fails.",
        help_width);
}

struct options {
    std::vector<std::filesystem::path> folders;
    std::vector<std::string> programs; // the roster; empty for what each folder holds
    bool strict = false;
    bool sanitize = false;
    bool sanitizer_pass = true;
    bool confined = true;
    bool list_choices = false;
    bool help = false;
    std::optional<std::filesystem::path> csv;
    std::optional<std::filesystem::path> junit;
    std::optional<std::filesystem::path> html;
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> json;
    bool merge = false; // the arguments that are not options are files of results
    // The options given that shape a check and mean nothing to --merge.
    std::vector<std::string> check_only;
    check::shard part;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

[[noreturn]] void usage_error(const std::string& message)
{
    std::cerr << "check: " << message << "; ./check --help tells the usage\n";
    std::exit(2);
}

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        if (end > begin) {
            names.push_back(list.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return names;
}

// The number of --jobs: a whole number from 1 up to the number of slots, each worker being one.
unsigned count_of_jobs(const std::string& value)
{
    unsigned count = 0;
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (failed != std::errc() || end != value.data() + value.size() || count == 0 ||
        count > runner::slot_count) {
        usage_error("--jobs takes a whole number from 1 to " + std::to_string(runner::slot_count) +
                    ", not '" + check::shown_name(value) + "'");
    }
    return count;
}

// --shard K/N: whole numbers, 1 <= K <= N.
check::shard shard_of(const std::string& value)
{
    check::shard part;
    const char* end = value.data() + value.size();
    const auto [slash, first] = std::from_chars(value.data(), end, part.k);
    const bool parted = first == std::errc() && slash != end && *slash == '/';
    const auto [last, second] =
        parted ? std::from_chars(slash + 1, end, part.n) : std::from_chars_result{end, std::errc()};
    if (!parted || second != std::errc() || last != end || part.k < 1 || part.k > part.n) {
        usage_error("--shard takes K/N, whole numbers with 1 <= K <= N, not '" +
                    check::shown_name(value) + "'");
    }
    return part;
}

constexpr std::array<std::string_view, 8> options_with_a_value = {
    "--program", "--csv", "--jobs", "--junit", "--html", "--out", "--json", "--shard"};

constexpr std::array<std::string_view, 6> options_of_a_check = {
    "--program", "--shard", "--jobs", "--sanitize", "--no-sanitize", "--no-sandbox"};

// An option that names a folder here is most likely a student's folder, reached by ./check *:
// taken as an option, a folder named --no-sandbox would run the class unconfined, --help would
// check nobody. Such a name is refused before anything runs.
void refuse_a_folder_as_an_option(const std::string& argument)
{
    std::error_code error;
    if (!std::filesystem::is_directory(argument, error)) {
        return;
    }
    std::cerr << "check: " << check::shown_name(argument)
              << " is the name of a folder here, so it is not taken as an option; to check "
                 "folders whose names start with -, put -- before them (./check -- *) or name "
                 "their class (./check class/)\n";
    std::exit(2);
}

void add_to_the_roster(options& chosen, const std::string& list)
{
    const auto names = split(list);
    if (names.empty()) {
        usage_error("--program needs at least one name");
    }
    // A name given twice is checked once.
    for (const std::string& name : names) {
        if (std::find(chosen.programs.begin(), chosen.programs.end(), name) ==
            chosen.programs.end()) {
            chosen.programs.push_back(name);
        }
    }
}

// One option of the command line, with its value where it takes one.
void take_option(options& chosen, const std::string& option, const std::string& value)
{
    if (option == "--help") {
        chosen.help = true;
    } else if (option == "--strict") {
        chosen.strict = true;
    } else if (option == "--sanitize") {
        chosen.sanitize = true;
    } else if (option == "--no-sanitize") {
        chosen.sanitizer_pass = false;
    } else if (option == "--no-sandbox") {
        chosen.confined = false;
    } else if (option == "--choices") {
        chosen.list_choices = true;
    } else if (option == "--program") {
        add_to_the_roster(chosen, value);
    } else if (option == "--csv") {
        chosen.csv = value;
    } else if (option == "--junit") {
        chosen.junit = value;
    } else if (option == "--html") {
        chosen.html = value;
    } else if (option == "--out") {
        chosen.out = value;
    } else if (option == "--json") {
        chosen.json = value;
    } else if (option == "--merge") {
        chosen.merge = true;
    } else if (option == "--shard") {
        chosen.part = shard_of(value);
    } else if (option == "--jobs") {
        chosen.jobs = count_of_jobs(value);
    } else {
        usage_error("no option " + check::shown_name(option));
    }
    if (std::find(options_of_a_check.begin(), options_of_a_check.end(), option) !=
        options_of_a_check.end()) {
        chosen.check_only.push_back(option);
    }
}

// The options, and the folders as given: every argument that does not start with -, and every
// one after --.
struct command_line {
    options chosen;
    std::vector<std::string> folders;
};

command_line parse(int argc, char** argv)
{
    options chosen;
    std::vector<std::string> folders;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (options_ended || !argument.starts_with("-")) {
            folders.push_back(argument);
            continue;
        }
        // A folder named -- too: read as the end of the options, it would not be checked.
        refuse_a_folder_as_an_option(argument);
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        std::string value;
        const auto equals = argument.find('=');
        const bool inline_value = argument.starts_with("--") && equals != std::string::npos;
        if (inline_value) {
            value = argument.substr(equals + 1);
            argument.erase(equals);
        }
        const bool takes_value =
            std::find(options_with_a_value.begin(), options_with_a_value.end(), argument) !=
            options_with_a_value.end();
        if (!takes_value && inline_value) {
            usage_error(check::shown_name(argument) + " takes no value");
        }
        if (takes_value && !inline_value) {
            if (i + 1 == argc) {
                usage_error(argument + " needs a value");
            }
            value = argv[++i];
        }
        take_option(chosen, argument, value);
    }
    return {std::move(chosen), std::move(folders)};
}

// The folders given, each as it is, or the end of the check with one line for one that is not
// there or not a folder.
std::vector<std::filesystem::path> existing_folders(const std::vector<std::string>& folders)
{
    std::vector<std::filesystem::path> found;
    for (const std::string& folder : folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            const bool exists = std::filesystem::exists(folder, error);
            std::cerr << "check: " << check::shown_name(folder)
                      << (exists ? ": not a folder\n" : ": no such folder\n");
            std::exit(2);
        }
        found.push_back(std::filesystem::canonical(folder));
    }
    return found;
}

// Every program's rows, from every table, the program's in table order.
using rows_by_program = std::map<std::string, std::vector<const tables::row*>>;

rows_by_program all_rows()
{
    rows_by_program rows;
    const std::vector<tables::table>* all = nullptr;
    try {
        all = &tables::all_tables();
    } catch (const std::logic_error& fault) {
        std::cerr << "check: the tables are at fault: " << fault.what() << "\n";
        std::exit(2);
    }
    for (const tables::table& each : *all) {
        for (const tables::row& row : each.rows) {
            rows[row.program].push_back(&row);
        }
    }
    return rows;
}

// The names of every program that has rows, in name order.
std::vector<std::string_view> program_names(const rows_by_program& rows)
{
    std::vector<std::string_view> names;
    for (const auto& [name, table] : rows) {
        names.push_back(name);
    }
    return names;
}

// The roster: every name must be a program's; one that is not gets the closest names.
void check_the_roster(const std::vector<std::string>& roster,
                      const std::vector<std::string_view>& names)
{
    for (const std::string& name : roster) {
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            continue;
        }
        const std::vector<std::string> closest = check::closest_names(name, names);
        std::string message = "no program named '" + check::shown_name(name) + "'";
        if (!closest.empty()) {
            const std::vector<std::string> shown(
                closest.begin(), closest.begin() + std::min<std::ptrdiff_t>(closest.size(), 8));
            message += "; did you mean " + text::joined(shown, ", ") + "?";
        }
        usage_error(message);
    }
}

// A file that the check writes when it ends, such as the CSV: tried at the start, through a
// temporary file beside it, so that a folder that cannot be written stops the check before
// it runs; the temporary file takes the file's place whole once it is written.
class file_written_at_the_end {
public:
    explicit file_written_at_the_end(std::filesystem::path path)
        : path(std::move(path)),
          temporary(this->path.string() + ".XXXXXX")
    {
        const int made = ::mkstemp(temporary.data());
        if (made < 0) {
            std::cerr << "check: " << check::shown_name(this->path.string())
                      << ": cannot be written: " << std::strerror(errno) << "\n";
            std::exit(2);
        }
        ::close(made);
    }
    ~file_written_at_the_end()
    {
        if (!written) {
            ::unlink(temporary.c_str());
        }
    }
    file_written_at_the_end(const file_written_at_the_end&) = delete;
    file_written_at_the_end& operator=(const file_written_at_the_end&) = delete;

    bool write(const std::string& content)
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        // mkstemp made it for its owner alone; a report is read as other files are.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        written = out && ::chmod(temporary.c_str(), 0666 & ~mask) == 0 &&
                  std::rename(temporary.c_str(), path.c_str()) == 0;
        return written;
    }

    const std::filesystem::path& name() const { return path; }

private:
    std::filesystem::path path;
    std::string temporary;
    bool written = false;
};

// The check's own folder, which every temporary folder of the check goes in and which goes at
// every end of the check (std::exit included, as a static), or the end of the check with one
// line when it cannot be made (TMPDIR names a folder that is missing or cannot be written).
const runner::process_folder& folder_of_the_check()
{
    try {
        static const runner::process_folder folder("check");
        return folder;
    } catch (const std::system_error& failed) {
        const char* setting = std::getenv("TMPDIR");
        const std::string where = setting != nullptr && *setting != '\0'
                                      ? "TMPDIR " + text::safe(setting)
                                      : "/tmp (TMPDIR is not set)";
        std::cerr << "check: cannot make a folder in " << where << ": " << failed.code().message()
                  << "\n";
        std::exit(2);
    }
}

// A folder for the compiled programs, in the check's own.
std::unique_ptr<runner::temporary_directory> folder_for_programs()
{
    try {
        return std::make_unique<runner::temporary_directory>();
    } catch (const std::system_error& failed) {
        std::cerr << "check: cannot make a folder in "
                  << text::safe(folder_of_the_check().path().string()) << ": "
                  << failed.code().message() << "\n";
        std::exit(2);
    }
}

// What a terminal shows while the programs are checked.
class progress {
public:
    explicit progress(std::size_t total)
        : total(total),
          shown(::isatty(2) == 1)
    {
        tell();
    }
    ~progress()
    {
        if (shown) {
            std::cerr << "\r\033[K" << std::flush;
        }
    }
    progress(const progress&) = delete;
    progress& operator=(const progress&) = delete;

    void one_done()
    {
        const std::scoped_lock lock(mutex);
        ++done;
        tell();
    }

private:
    void tell()
    {
        if (shown) {
            std::cerr << "\rchecking: " << done << " of " << total << " programs done"
                      << std::flush;
        }
    }

    std::mutex mutex;
    std::size_t total;
    std::size_t done = 0;
    bool shown;
};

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
        std::cerr << "\ncheck: stopped by " << judge::signal_name(signal) << "\n";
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

// One program of one student to check.
struct work_item {
    std::size_t student;
    std::size_t program;
};

// The processor time that a program's rows may take in all: the programs that may take longest
// are checked first, so that none of them is left to the end of a class's check while the other
// workers have nothing left to do.
std::chrono::milliseconds longest_check(const std::vector<const tables::row*>& rows)
{
    std::chrono::milliseconds total{};
    for (const tables::row* row : rows) {
        total += row->cpu_time_limit;
    }
    return total;
}

// What the checks of a student's programs took, one after another.
std::chrono::milliseconds time_of(const check::student_verdicts& student)
{
    std::chrono::milliseconds took{};
    for (const check::program_verdict& verdict : student.verdicts) {
        took += verdict.took;
    }
    return took;
}

void print_hints(std::ostream& out, const check::student_verdicts& each, bool named)
{
    for (const std::string& hint : each.hints) {
        out << (named ? check::shown_name(each.who.name) + ": " : "") << hint << "\n";
    }
}

// Writes the report of each student to the --out folder, under a file name of its own, and the
// index of which file is whose.
bool write_student_reports(const std::filesystem::path& folder,
                           const std::vector<check::student_verdicts>& results, bool strict)
{
    bool written = true;
    const auto written_to = [&](const std::string& file, const std::string& content) {
        file_written_at_the_end one(folder / file);
        if (!one.write(content)) {
            std::cerr << "check: " << check::shown_name(one.name().string())
                      << ": cannot be written\n";
            written = false;
        }
    };
    const std::vector<std::string> files = check::report_file_names(results);
    for (std::size_t i = 0; i < results.size(); ++i) {
        std::ostringstream report;
        report << check::shown_name(results[i].who.name) << "\n\n";
        print_hints(report, results[i], false);
        if (!results[i].hints.empty()) {
            report << "\n";
        }
        check::print_report(
            report, results[i].verdicts, strict, time_of(results[i]), true, check::file_width);
        written_to(files[i], report.str());
    }
    written_to(std::string(check::report_index_name), check::report_index(results, files));
    return written;
}

// The files that the check writes when it ends, each tried before it starts.
struct files_at_the_end {
    std::optional<file_written_at_the_end> csv;
    std::optional<file_written_at_the_end> junit;
    std::optional<file_written_at_the_end> json;
    std::optional<file_written_at_the_end> html;
};

void try_files(const options& chosen, files_at_the_end& files)
{
    if (chosen.csv) {
        files.csv.emplace(*chosen.csv);
    }
    if (chosen.junit) {
        files.junit.emplace(*chosen.junit);
    }
    if (chosen.json) {
        files.json.emplace(*chosen.json);
    }
    if (chosen.html) {
        files.html.emplace(*chosen.html);
    }
    if (chosen.out) {
        std::error_code failed;
        std::filesystem::create_directories(*chosen.out, failed);
        file_written_at_the_end tried(*chosen.out / ".check");
    }
}

bool written(std::optional<file_written_at_the_end>& file, const std::string& content)
{
    if (file && !file->write(content)) {
        std::cerr << "check: " << check::shown_name(file->name().string())
                  << ": cannot be written\n";
        return false;
    }
    return true;
}

// Writes the reports that go to files: a CSV, JUnit XML, the results as JSON, and a report per
// student.
bool write_files(const options& chosen, files_at_the_end& files, const check::check_results& record)
{
    const std::vector<check::student_verdicts>& results = record.students;
    bool all_written = true;
    if (files.csv && !written(files.csv, check::class_csv(results))) {
        all_written = false;
    }
    if (files.junit && !written(files.junit, check::junit_xml(results, chosen.strict))) {
        all_written = false;
    }
    if (files.json && !written(files.json, check::results_json(record))) {
        all_written = false;
    }
    if (files.html && !written(files.html, check::class_page(results, chosen.strict))) {
        all_written = false;
    }
    if (chosen.out && !write_student_reports(*chosen.out, results, chosen.strict)) {
        all_written = false;
    }
    return all_written;
}

// The programs of a student's that are missing, in one line; empty where none is.
std::string missing_line(const check::student_verdicts& each)
{
    std::vector<std::string> missing;
    for (const check::program_verdict& verdict : each.verdicts) {
        if (verdict.kind == check::verdict_kind::missing) {
            missing.push_back(verdict.program);
        }
    }
    return missing.empty() ? "" : "missing: " + text::joined(missing, ", ");
}

// Each student's failing programs, a section per student who has one, a hint or, with
// --choices, a choice of ours to list.
void print_sections(std::ostream& out, const std::vector<check::student_verdicts>& results,
                    const options& chosen, std::size_t width)
{
    bool printed = false;
    for (const check::student_verdicts& each : results) {
        const bool all_pass = check::all_pass(each.verdicts);
        if (all_pass && each.hints.empty() && !chosen.list_choices) {
            continue;
        }
        out << (printed ? "\n" : "") << "== " << check::shown_name(each.who.name) << " ==\n";
        printed = true;
        print_hints(out, each, false);
        if (const std::string missing = missing_line(each); !missing.empty()) {
            out << text::wrapped(missing, width, "  ");
        }
        check::print_details(out, each.verdicts, chosen.strict, width);
        if (chosen.list_choices) {
            check::print_choices(out, each.verdicts, chosen.strict, width);
        }
    }
    if (printed) {
        out << "\n";
    }
}

// The report of a class: each student's failing programs, then the grid, so that the grid is
// what the terminal shows at the end, then a summary. With --out, the students' sections are in
// their own reports alone: the terminal is the class's overview, and each student's report is
// there to hand on.
void print_class_report(std::ostream& out, const std::vector<check::student_verdicts>& results,
                        const options& chosen, std::chrono::milliseconds took)
{
    const std::size_t width = check::report_width();
    if (!chosen.out) {
        print_sections(out, results, chosen, width);
    }
    check::print_grid(out, results, width);
    std::size_t programs = 0;
    std::size_t passing = 0;
    for (const check::student_verdicts& each : results) {
        programs += each.verdicts.size();
        passing += static_cast<std::size_t>(std::count_if(
            each.verdicts.begin(), each.verdicts.end(), [](const check::program_verdict& verdict) {
                return verdict.kind == check::verdict_kind::passes;
            }));
    }
    char line[256];
    std::snprintf(line,
                  sizeof line,
                  "%zu students, %zu programs checked in %.1f s: %zu pass, %zu do not.%s",
                  results.size(),
                  programs,
                  static_cast<double>(took.count()) / 1000.0,
                  passing,
                  programs - passing,
                  chosen.strict ? " (--strict: our choices count)" : "");
    out << text::wrapped(line, width);
    if (chosen.out) {
        out << text::wrapped(
            "Each student's report is in " + check::shown_name(chosen.out->string()) + ", with " +
                std::string(check::report_index_name) + " naming whose file is whose.",
            width);
    }
}

// Each program that is missing, where the student's folder holds a file whose name is nearly its
// own, is misnamed.
void call_misnamed(check::student_verdicts& student,
                   const std::vector<check::near_named_file>& near)
{
    for (check::program_verdict& verdict : student.verdicts) {
        const auto file =
            std::find_if(near.begin(), near.end(), [&](const check::near_named_file& each) {
                return each.program == verdict.program;
            });
        if (verdict.kind == check::verdict_kind::missing && file != near.end()) {
            check::call_misnamed(verdict, file->hint);
        }
    }
}

// The students by the folder that holds theirs, then by name.
void sort_by_folder(std::vector<check::student_verdicts>& results)
{
    std::stable_sort(results.begin(),
                     results.end(),
                     [](const check::student_verdicts& one, const check::student_verdicts& other) {
                         return std::pair(one.who.folder.parent_path(), one.who.name) <
                                std::pair(other.who.folder.parent_path(), other.who.name);
                     });
}

// What the check says where it has no student to check. A shard of a class smaller than the CI
// matrix holds nobody, and that fails nothing.
std::string nobody_line(const check::shard& part)
{
    if (part.n > 1) {
        return "shard " + std::to_string(part.k) + "/" + std::to_string(part.n) +
               " holds no student";
    }
    return "no student to check";
}

// What ./check, the script at the root, asks of the tool, through the environment so that no
// folder's name on the command line can stand for it. CHECK_PLAN set: print which of our
// programs to build for this command line, or nothing where it gives a DIR or asks for the help.
// CHECK_OWN_BUILD=DIR: DIR holds that build, which a command line without DIR checks, our
// choices counted, unconfined as our own build may be.
struct script_request {
    bool plan = false;
    std::optional<std::filesystem::path> own_build;
};

script_request asked_by_the_script()
{
    script_request asked;
    const char* plan = std::getenv("CHECK_PLAN");
    asked.plan = plan != nullptr && *plan != '\0';
    if (const char* own = std::getenv("CHECK_OWN_BUILD"); own != nullptr && *own != '\0') {
        asked.own_build = own;
    }
    // Neither reaches a program that the check runs unconfined.
    ::unsetenv("CHECK_PLAN");
    ::unsetenv("CHECK_OWN_BUILD");
    return asked;
}

// The programs that ./check builds for a command line without DIR, a name a line: those of the
// roster, or all. A name that is no program's ends it as it would end the check.
int print_plan(const command_line& given)
{
    if (!given.folders.empty() || given.chosen.help || given.chosen.merge) {
        return 0;
    }
    if (given.chosen.sanitize) {
        std::cerr << "check: --sanitize is for a folder of sources; our own programs build under "
                     "the sanitizers with cmake --workflow --preset sanitize\n";
        return 2;
    }
    const rows_by_program rows = all_rows();
    const std::vector<std::string_view> names = program_names(rows);
    check_the_roster(given.chosen.programs, names);
    if (given.chosen.programs.empty()) {
        std::cout << text::joined(names, "\n") << "\n";
    } else {
        std::cout << text::joined(given.chosen.programs, "\n") << "\n";
    }
    return 0;
}

// The reports of the results: on standard output, then the files. The exit status of the check.
int report_and_write(const options& chosen, files_at_the_end& files,
                     const check::check_results& record)
{
    const std::vector<check::student_verdicts>& results = record.students;
    for (const check::folder_not_checked& each : record.not_checked) {
        std::cout << check::not_checked_line(each) << "\n";
    }
    if (results.empty()) {
        std::cout << nobody_line(record.part) << "\n";
    } else if (results.size() == 1) {
        // A student out of a class, or out of a shard, is named.
        if (record.folders.size() != 1 || record.folders.front() != results.front().who.folder) {
            std::cout << check::shown_name(results.front().who.name) << "\n\n";
        }
        print_hints(std::cout, results.front(), false);
        check::print_report(std::cout,
                            results.front().verdicts,
                            chosen.strict,
                            record.took,
                            chosen.list_choices,
                            check::report_width());
    } else {
        print_class_report(std::cout, results, chosen, record.took);
    }
    if (!write_files(chosen, files, record)) {
        return 2;
    }
    const bool all_pass =
        std::all_of(results.begin(), results.end(), [](const check::student_verdicts& each) {
            return check::all_pass(each.verdicts);
        });
    return all_pass ? 0 : 1;
}

// The results that a shard's --json wrote, or the end of the check with one line that names the
// file and what is wrong with it.
check::check_results read_shard(const std::string& file, const rows_by_program& rows)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in || !content) {
        std::cerr << "check: " << check::shown_name(file) << ": cannot be read\n";
        std::exit(2);
    }
    const auto find = [&rows](std::string_view program,
                              std::string_view name) -> const tables::row* {
        const auto table = rows.find(std::string(program));
        if (table == rows.end()) {
            return nullptr;
        }
        const auto row = std::find_if(table->second.begin(),
                                      table->second.end(),
                                      [&](const tables::row* each) { return each->name == name; });
        return row == table->second.end() ? nullptr : *row;
    };
    try {
        return check::read_results(content.view(), find);
    } catch (const check::results_error& fault) {
        std::cerr << "check: " << check::shown_name(file) << ": " << check::shown_name(fault.what())
                  << "\n";
        std::exit(2);
    }
}

// The end of a merge that cannot go on, with one line.
[[noreturn]] void merge_refused(const std::string& why)
{
    std::cerr << "check: " << why << "\n";
    std::exit(2);
}

// Each shard once, all of one split of the class; one that is not among them is named.
void check_the_shards(const std::vector<std::string>& files,
                      const std::vector<check::check_results>& shards)
{
    std::vector<unsigned> seen;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const check::shard& part = shards[i].part;
        const std::string name = check::shown_name(files[i]);
        const std::string shown = std::to_string(part.k) + "/" + std::to_string(part.n);
        if (part.n != shards.front().part.n) {
            merge_refused(name + ": shard " + shown + " is not one of " +
                          std::to_string(shards.front().part.n) + " as the first file's is");
        }
        if (std::find(seen.begin(), seen.end(), part.k) != seen.end()) {
            merge_refused(name + ": shard " + shown + " is given twice");
        }
        if (shards[i].strict != shards.front().strict) {
            merge_refused(name + ": checked " + (shards[i].strict ? "with" : "without") +
                          " --strict, the first file without");
        }
        seen.push_back(part.k);
    }
    for (unsigned k = 1; k <= shards.front().part.n; ++k) {
        if (std::find(seen.begin(), seen.end(), k) == seen.end()) {
            std::cerr << "check: shard " << k << "/" << shards.front().part.n
                      << " is not among the files merged\n";
        }
    }
}

// ./check --merge FILE...: the shards' results as the results of one check of the whole class,
// the students in the order that one check puts them in.
int merge_shards(command_line& given)
{
    options& chosen = given.chosen;
    if (!chosen.check_only.empty()) {
        usage_error(chosen.check_only.front() + " is an option of a check, not of --merge");
    }
    if (given.folders.empty()) {
        usage_error("--merge needs the --json FILE of each shard");
    }
    const rows_by_program rows = all_rows();
    std::vector<check::check_results> shards;
    for (const std::string& file : given.folders) {
        shards.push_back(read_shard(file, rows));
    }
    if (chosen.strict && !shards.front().strict) {
        merge_refused("--strict: the shards were checked without it, and the verdicts count the "
                      "open rows only when the check does");
    }
    check_the_shards(given.folders, shards);
    files_at_the_end files;
    try_files(chosen, files);
    check::check_results whole;
    whole.strict = shards.front().strict;
    whole.list_choices = chosen.list_choices;
    for (check::check_results& shard : shards) {
        whole.list_choices = whole.list_choices || shard.list_choices;
        // The shards ran at once: the class took as long as the longest.
        whole.took = std::max(whole.took, shard.took);
        for (const std::filesystem::path& folder : shard.folders) {
            if (std::find(whole.folders.begin(), whole.folders.end(), folder) ==
                whole.folders.end()) {
                whole.folders.push_back(folder);
            }
        }
        for (const check::folder_not_checked& each : shard.not_checked) {
            const bool known = std::any_of(whole.not_checked.begin(),
                                           whole.not_checked.end(),
                                           [&](const check::folder_not_checked& other) {
                                               return other.folder == each.folder;
                                           });
            if (!known) {
                whole.not_checked.push_back(each);
            }
        }
        std::move(shard.students.begin(), shard.students.end(), std::back_inserter(whole.students));
    }
    sort_by_folder(whole.students);
    chosen.strict = whole.strict;
    chosen.list_choices = whole.list_choices;
    return report_and_write(chosen, files, whole);
}

} // namespace

int main(int argc, char** argv)
{
    runner::reserve_standard_streams();
    runner::ignore_broken_pipes();
    end_cleanly_when_stopped();
    command_line given = parse(argc, argv);
    const script_request asked = asked_by_the_script();
    if (asked.plan) {
        return print_plan(given);
    }
    if (given.chosen.help) {
        print_help();
        return 0;
    }
    if (given.chosen.merge) {
        return merge_shards(given);
    }
    options& chosen = given.chosen;
    if (given.folders.empty() && asked.own_build) {
        given.folders.push_back(asked.own_build->string());
        chosen.strict = true;
        chosen.confined = false;
    }
    if (given.folders.empty()) {
        usage_error("no DIR given");
    }
    chosen.folders = existing_folders(given.folders);
    folder_of_the_check();
    if (chosen.confined) {
        if (const std::string why = runner::sandbox_unavailable(); !why.empty()) {
            std::cerr << "check: " << why << "\n";
            return 2;
        }
    }
    const rows_by_program rows = all_rows();
    const std::vector<std::string_view> names = program_names(rows);
    check_the_roster(chosen.programs, names);
    files_at_the_end files;
    try_files(chosen, files);

    const check::students_found found = check::students_of(chosen.folders, names);
    const std::vector<check::student> students = check::in_shard(found.students, chosen.part);
    const auto start = std::chrono::steady_clock::now();
    const auto compiled = folder_for_programs();
    std::vector<check::student_verdicts> results;
    std::vector<check::build_settings> settings;
    std::vector<std::vector<std::string>> programs;
    std::vector<std::vector<check::near_named_file>> near;
    std::vector<work_item> work;
    for (std::size_t i = 0; i < students.size(); ++i) {
        const check::student& one = students[i];
        const std::filesystem::path own = compiled->path() / std::to_string(i);
        std::filesystem::create_directory(own);
        settings.push_back({.folder = one.folder,
                            .sources = own / "sources",
                            .compiled = own,
                            .sanitize = chosen.sanitize,
                            .sanitizer_pass = chosen.sanitizer_pass,
                            .confined = chosen.confined});
        programs.push_back(check::programs_for(one, names, chosen.programs));
        std::vector<std::string> hints = check::copy_sources(settings.back(), programs.back());
        near.push_back(check::near_named_files(one.folder, names));
        for (const check::near_named_file& file : near.back()) {
            hints.push_back(file.hint);
        }
        results.push_back(
            {one, std::vector<check::program_verdict>(programs.back().size()), std::move(hints)});
        for (std::size_t k = 0; k < programs.back().size(); ++k) {
            work.push_back({i, k});
        }
    }
    std::stable_sort(work.begin(), work.end(), [&](const work_item& one, const work_item& other) {
        return longest_check(rows.at(programs[one.student][one.program])) >
               longest_check(rows.at(programs[other.student][other.program]));
    });
    {
        progress shown(work.size());
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < std::min<std::size_t>(chosen.jobs, work.size()); ++i) {
            // Each worker is a slot of its own: as root, its confined runs have a uid of their own.
            workers.emplace_back([&, slot = static_cast<int>(i)] {
                for (std::size_t k = next++; k < work.size(); k = next++) {
                    const auto [student, program] = work[k];
                    const std::string& name = programs[student][program];
                    const auto started = std::chrono::steady_clock::now();
                    check::program_verdict verdict = check::check_program(
                        name, rows.at(name), settings[student], chosen.strict, slot);
                    verdict.took = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started);
                    results[student].verdicts[program] = std::move(verdict);
                    shown.one_done();
                }
            });
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    for (std::size_t i = 0; i < results.size(); ++i) {
        call_misnamed(results[i], near[i]);
    }
    sort_by_folder(results);
    return report_and_write(chosen,
                            files,
                            {.students = std::move(results),
                             .strict = chosen.strict,
                             .list_choices = chosen.list_choices,
                             .part = chosen.part,
                             .folders = chosen.folders,
                             .not_checked = found.not_checked,
                             .took = took});
}
