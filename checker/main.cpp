// ./check DIR: a verdict per program for another build of the programs, or for a folder of
// students' sources, from the rows of the project's tables.
#include "report.hpp"

#include "runner/process.hpp"
#include "tables/registry.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

void print_help()
{
    std::cout
        << "usage: ./check DIR [--program NAME[,NAME...]] [--strict] [--csv FILE] [--sanitize]\n"
           "                   [--jobs N] [--no-sandbox]\n"
           "       ./check [--program NAME[,NAME...]] [--csv FILE] [--jobs N]\n"
           "\n"
           "Checks the programs in DIR against the rows of the project's tables and prints a\n"
           "verdict per program: passes, wrong output, hangs, crashes, sanitizer report, does\n"
           "not compile, or missing; then where each program that does not pass differs, on\n"
           "the row behind its verdict, naming the other rows that differ in the same way.\n"
           "\n"
           "DIR holds executables named after the programs (calculator_menu, ...), or their\n"
           "sources: NAME.c, compiled by gcc "
        << text::joined(check::c_flags)
        << " -I DIR ... -lm,\n"
           "or NAME.cpp, compiled by g++ "
        << text::joined(check::cpp_flags)
        << " -I DIR, so that a source may include\n"
           "the files beside it. Where DIR holds a source and an executable of the same name,\n"
           "the source is compiled and the executable left alone; NAME.c is taken before\n"
           "NAME.cpp. A program with nothing of its name in DIR is missing.\n"
           "\n"
           "With no DIR, ./check builds our own programs (those of --program, or all) from\n"
           "their sources as they stand, in build/check/, and checks build/check/bin with our\n"
           "choices counted and unconfined, as --strict and --no-sandbox do. A build that\n"
           "fails shows the compiler's messages, and nothing is checked (exit status 2).\n"
           "\n"
           "Each row pins either behaviour that every build of the program must have (required)\n"
           "or our own choice for a case that the program's description leaves open or that we\n"
           "mended: the end of the input, answers not of the expected form or out of range,\n"
           "missing results such as division by 0, write and file errors. A program passes when\n"
           "all its required rows pass; the rows where it differs from our choices are listed,\n"
           "a line for each way it differs.\n"
           "\n"
           "Every compile and every run is confined in bubblewrap (the Debian package\n"
           "bubblewrap): no terminal of yours, no network, nothing of your files or your\n"
           "environment, a read-only system, a temporary folder of its own, an unprivileged\n"
           "user even when ./check runs as root; and nothing that it started outlives it. Its\n"
           "limits, each a verdict with its reason when a program reaches it:\n"
           "  a run       the row's time limit (10 s for most), 1 s of CPU time unless our own\n"
           "              build needs more, 1 GiB of memory (none with --sanitize, whose\n"
           "              shadow memory needs more; rows with a memory limit are not run\n"
           "              then), files of 64 MiB, 64 processes, 64 MiB of output\n"
           "  a compile   30 s, 30 s of CPU time, 2 GiB of memory, 64 processes, 1 MiB of\n"
           "              messages; it sees only the regular files of DIR, read-only\n"
           "\n"
           "  --program NAME[,NAME...]  check only these programs\n"
           "  --strict                  our choices count too\n"
           "  --csv FILE                also write a line per program to FILE: program, verdict,\n"
           "                            required rows passed, their number, choices differing\n"
           "  --sanitize                compile the sources with "
        << text::joined(check::sanitizer_flags)
        << "\n"
           "                            and run every program with the ASAN_OPTIONS and\n"
           "                            UBSAN_OPTIONS of our sanitizer build, leaks left\n"
           "                            unreported; rows with a memory limit are not run\n"
           "  --jobs N                  check N programs at once (default: one per processor)\n"
           "  --no-sandbox              compile and run unconfined, with the same limits but the\n"
           "                            memory, files and processes ones: only for a trusted\n"
           "                            build, such as our own\n"
           "  --help                    print this\n"
           "\n"
           "Exit status: 0 when every required row (with --strict, every row) of every program\n"
           "checked passes, 1 when one does not, 2 for a wrong command line (or a build of our\n"
           "own programs that fails).\n";
}

struct options {
    std::filesystem::path folder;
    std::vector<std::string> programs; // empty for all
    bool strict = false;
    bool sanitize = false;
    bool confined = true;
    std::optional<std::filesystem::path> csv;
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

// The number of --jobs: a whole number from 1 up.
unsigned count_of_jobs(const std::string& value)
{
    unsigned count = 0;
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (failed != std::errc() || end != value.data() + value.size() || count == 0) {
        usage_error("--jobs takes a whole number from 1 up, not '" + value + "'");
    }
    return count;
}

options parse(int argc, char** argv)
{
    options chosen;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::string value;
        const bool takes_value =
            argument == "--program" || argument == "--csv" || argument == "--jobs";
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.erase(equals);
        } else if (takes_value) {
            if (i + 1 == argc) {
                usage_error(argument + " needs a value");
            }
            value = argv[++i];
        }
        if (argument == "--help") {
            print_help();
            std::exit(0);
        } else if (argument == "--strict") {
            chosen.strict = true;
        } else if (argument == "--sanitize") {
            chosen.sanitize = true;
        } else if (argument == "--no-sandbox") {
            chosen.confined = false;
        } else if (argument == "--program") {
            const auto names = split(value);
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
        } else if (argument == "--csv") {
            chosen.csv = value;
        } else if (argument == "--jobs") {
            chosen.jobs = count_of_jobs(value);
        } else if (argument.starts_with("-")) {
            usage_error("no option " + argument);
        } else {
            folders.push_back(argument);
        }
    }
    if (folders.size() != 1) {
        usage_error(folders.empty() ? "no DIR given" : "one DIR at a time");
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folders.front(), error)) {
        const bool exists = std::filesystem::exists(folders.front(), error);
        std::cerr << "check: " << folders.front()
                  << (exists ? ": not a folder\n" : ": no such folder\n");
        std::exit(2);
    }
    chosen.folder = std::filesystem::canonical(folders.front());
    return chosen;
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

std::vector<std::string> programs_to_check(const options& chosen, const rows_by_program& rows)
{
    if (chosen.programs.empty()) {
        std::vector<std::string> names;
        for (const auto& [name, table] : rows) {
            names.push_back(name);
        }
        return names;
    }
    for (const std::string& name : chosen.programs) {
        if (!rows.contains(name)) {
            usage_error("no program named '" + name + "'");
        }
    }
    return chosen.programs;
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
            std::cerr << "check: " << this->path.string()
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
        written = out && std::rename(temporary.c_str(), path.c_str()) == 0;
        return written;
    }

    const std::filesystem::path& name() const { return path; }

private:
    std::filesystem::path path;
    std::string temporary;
    bool written = false;
};

// A folder for the compiled programs, or the end of the check with one line when the
// temporary folders cannot be made (TMPDIR names a folder that cannot be written, say).
std::unique_ptr<runner::temporary_directory> folder_for_programs()
{
    try {
        auto folder = std::make_unique<runner::temporary_directory>();
        // The confined runs, under uids of their own when ./check runs as root, reach what
        // is compiled in it.
        std::filesystem::permissions(folder->path(),
                                     std::filesystem::perms::owner_all |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec);
        return folder;
    } catch (const std::system_error& failed) {
        const char* setting = std::getenv("TMPDIR");
        std::cerr << "check: cannot make a temporary folder in "
                  << (setting != nullptr && *setting ? setting : "/tmp") << ": "
                  << failed.code().message() << "\n";
        std::exit(2);
    }
}

// The copy of the folder's regular files that the compiler sees: a symbolic link, a FIFO or a
// device in the folder can be neither compiled nor included.
std::filesystem::path sources_of(const std::filesystem::path& folder,
                                 const std::filesystem::path& compiled)
{
    const std::filesystem::path sources = compiled / "sources";
    runner::copy_regular_files(folder, sources);
    return sources;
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

// Ctrl-C, a hang-up or a kill stops the check without leaving behind the programs it runs (a
// program that never ends would go on for ever) or their temporary folders. The signals are
// blocked in every thread and awaited by one of their own.
void end_cleanly_when_stopped()
{
    static sigset_t stopping;
    ::sigemptyset(&stopping);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaddset(&stopping, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::thread([] {
        int signal = 0;
        ::sigwait(&stopping, &signal);
        runner::end_all_runs();
        std::cerr << "\ncheck: stopped by " << judge::signal_name(signal) << "\n";
        std::_Exit(128 + signal);
    }).detach();
}

} // namespace

int main(int argc, char** argv)
{
    runner::ignore_broken_pipes();
    end_cleanly_when_stopped();
    const options chosen = parse(argc, argv);
    if (chosen.confined) {
        if (const std::string why = runner::sandbox_unavailable(); !why.empty()) {
            std::cerr << "check: " << why << "\n";
            return 2;
        }
    }
    const rows_by_program rows = all_rows();
    const std::vector<std::string> programs = programs_to_check(chosen, rows);
    std::optional<file_written_at_the_end> csv;
    if (chosen.csv) {
        csv.emplace(*chosen.csv);
    }

    const auto start = std::chrono::steady_clock::now();
    const auto compiled = folder_for_programs();
    const check::build_settings settings = {.folder = chosen.folder,
                                            .sources = sources_of(chosen.folder, compiled->path()),
                                            .compiled = compiled->path(),
                                            .sanitize = chosen.sanitize,
                                            .confined = chosen.confined};
    std::vector<check::program_verdict> verdicts(programs.size());
    {
        progress shown(programs.size());
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < std::min<std::size_t>(chosen.jobs, programs.size()); ++i) {
            // Each worker is a slot of its own: as root, its confined runs have a uid of their own.
            workers.emplace_back([&, slot = static_cast<int>(i)] {
                for (std::size_t k = next++; k < programs.size(); k = next++) {
                    verdicts[k] = check::check_program(
                        programs[k], rows.at(programs[k]), settings, chosen.strict, slot);
                    shown.one_done();
                }
            });
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);

    check::print_report(std::cout, verdicts, chosen.strict, took);
    if (csv && !csv->write(check::csv(verdicts))) {
        std::cerr << "check: " << csv->name().string() << ": cannot be written\n";
        return 2;
    }
    return check::all_pass(verdicts) ? 0 : 1;
}
