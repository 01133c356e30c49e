// The sandbox against the hostile submissions of checker/tests/hostile: each is compiled and
// run confined, as the runner does, and what it managed to do is checked from outside.
#include "runner/box.hpp"
#include "runner/copies.hpp"
#include "runner/process.hpp"
#include "runner/sandbox.hpp"

#include <arpa/inet.h>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <set>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

// The three paths are fixed when this file is compiled, by macros that the build must define. The
// first is a folder of sources that the tests copy and compile; the other two are executables that
// the tests start.
const fs::path hostile_folder = HOSTILE_FOLDER;
const fs::path runner_probe = RUNNER_PROBE;
const fs::path on_its_terminal = ON_ITS_TERMINAL;
// Where a run of a compiled probe sees it.
const std::string probe = "/program/probe";

using runner::descriptor;

// What a probe may take: as a row's run, but for the processor time, which each case sets.
constexpr runner::limits probe_limits{.cpu_time = 10s,
                                      .address_space = runner::gibibyte,
                                      .file_size = 64 * runner::mebibyte,
                                      .processes = 64};
// A compiler needs more than a probe: three times the processor time and twice the address space.
// The wall time is left out of both sets because run_confined sets it for each call.
constexpr runner::limits compile_limits{.cpu_time = 30s,
                                        .address_space = 2 * runner::gibibyte,
                                        .file_size = 64 * runner::mebibyte,
                                        .processes = 64};

// One form for the results of both ways to run a program, so that a case can check either alike. A
// run that did not exit by itself keeps status -1, and signal is 0 unless a signal ended it.
struct outcome {
    std::string output;
    std::string errors;
    int status = -1;
    int signal = 0;
    runner::ending ending = runner::ending::exited;
    bool timed_out = false;
    // Measured by the test's own clock around the whole call, so it includes the time to set the
    // run up and to clean up after it, not just the program's.
    clock_type::duration took{};
};

// What the run says of itself, and how long it took from start.
outcome outcome_of(const runner::run_result& run, clock_type::time_point start)
{
    // The values fill the fields by position, so they must stay in the order in which outcome
    // declares them.
    return {run.output,
            run.errors,
            run.status,
            run.signal,
            run.ending,
            run.ending == runner::ending::wall_time,
            clock_type::now() - start};
}

// What a run's standard input and output are: pipes (with nothing to read), the runner's own
// terminal, or the terminal that controls the process that starts the run, as a teacher's
// terminal controls the check started from it.
enum class streams_on { pipes, terminal, controlling_terminal };

// Runs the executable with the arguments confined, as the runner runs a row, stopped past the
// time limit.
outcome run_confined(const fs::path& executable, const runner::confinement& box,
                     const std::vector<std::string>& arguments,
                     streams_on streams = streams_on::pipes,
                     std::chrono::milliseconds time_limit = 30s,
                     runner::limits limit = probe_limits)
{
    // limit is a copy, so the wall time set here never reaches probe_limits or the caller's own
    // limits.
    limit.wall_time = time_limit;
    // Only streams_on::terminal asks for a terminal here. A controlling terminal needs
    // run_on_a_controlling_terminal; with that value this function would run the program on pipes.
    runner::run_options options{.limit = limit,
                                .directory = box.work,
                                .terminal = streams == streams_on::terminal,
                                .arguments = arguments,
                                .confined = box};
    const auto start = clock_type::now();
    const runner::run_result run = runner::run(executable, {}, options);
    return outcome_of(run, start);
}

// Runs the executable confined with the terminal that controls the process that starts it as
// its standard input and output, as a teacher's terminal is for what the check runs:
// on_its_terminal, started by the runner on a terminal of its own, which setsid --ctty makes its
// controlling terminal, starts it so. What the program printed there is the output.
outcome run_on_a_controlling_terminal(const fs::path& executable)
{
    const auto start = clock_type::now();
    const runner::temporary_directory work;
    // This outer run is not confined and has only a wall time: on_its_terminal needs to be outside
    // to start the confined run. Without --wait, setsid could fork and return at once, and the
    // status here would not be that of the program it started.
    const runner::run_result run = runner::run(
        "/usr/bin/setsid",
        {},
        {.limit = {.wall_time = 30s},
         .directory = work.path(),
         .terminal = true,
         .arguments = {"--ctty", "--wait", on_its_terminal.string(), executable.string()}});
    return outcome_of(run, start);
}

// A newline at the end adds no empty line, but an empty line between others is kept: "a\n\nb\n"
// gives "a", "" and "b". Empty text gives no lines at all.
std::vector<std::string> lines_in(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A file that cannot be opened reads as empty, with no error. A comparison with known text, such
// as the canary's, therefore fails both when the file was changed and when it is gone.
std::string read_file(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A listener on 127.0.0.1 that nothing should reach.
class listener {
public:
    // Non-blocking, so that reached() can ask without waiting for a connection; close-on-exec, so
    // that no program started later inherits the listening socket.
    listener()
        : socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        // The port stays zero, which lets the kernel choose a free one, so tests that run side by
        // side do not collide. The number is known only after the bind, when getsockname reads it
        // back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(::bind(socket.get(), generic, size), 0);
        EXPECT_EQ(::listen(socket.get(), 4), 0);
        EXPECT_EQ(::getsockname(socket.get(), generic, &size), 0);
        port = ntohs(address.sin_port);
    }
    // The kernel completes a connection into the backlog without an accept, so one made during a
    // run is still found afterwards. Each call takes one connection off the queue; when none
    // waits, accept gives -1 at once.
    bool reached() const
    {
        const descriptor accepted(::accept(socket.get(), nullptr, nullptr));
        return accepted.get() >= 0;
    }
    // In host byte order, ready to be printed into HELLO_PORT for the probe that tries to connect.
    int port = 0;

private:
    descriptor socket;
};

// The folders of one test, below one that only this process's uid may search, as the check's
// own folder is: the submission (the hostile sources, and beside them a FIFO, a symbolic link
// to /dev/tty and a folder), the copy that a compile sees, the compile's work folder, the
// run's, and the folder bound at /tmp.
struct folders {
    // The paths are already set when this body runs, since the fields' initialisers come first.
    // The additions to the submission must all be made before copy_sources, or the copy would
    // never meet them.
    folders()
    {
        // Without options, a copy of a folder makes the target and copies the files directly in
        // it, but does not go down into subfolders.
        fs::copy(hostile_folder, submission);
        EXPECT_EQ(::mkfifo((submission / "fifo.h").c_str(), 0644), 0);
        fs::create_symlink("/dev/tty", submission / "tty.h");
        fs::create_directory(submission / "folder");
        // What the copy refused is kept for the test that checks it by name and reason; the other
        // tests use only the copied sources.
        left_out = runner::copy_sources(submission, sources);
        fs::create_directory(build);
        fs::create_directory(run);
        fs::create_directory(tmp);
        // The canary lies beside the run's folder, where "../canary" would lead from it outside
        // the sandbox. The temporary stream closes at the end of the statement, so the text is on
        // disk before any probe runs.
        std::ofstream(base / "canary") << "still here\n";
    }
    // Everything goes with the object, so a test must look at what a run left while its folders
    // still live. A copy would remove the same tree a second time, hence no copying.
    ~folders() { fs::remove_all(base); }
    folders(const folders&) = delete;
    folders& operator=(const folders&) = delete;

    static fs::path private_folder()
    {
        // mkdtemp writes the chosen name over the X's in this very string, so it must be
        // modifiable, and it is the string to return. The folder is made with mode 0700, which
        // keeps other users out.
        std::string pattern = (fs::temp_directory_path() / "sandbox-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        return pattern;
    }

    // Must stay the first field: fields are initialised in the order of declaration, and each path
    // below is built from this one.
    fs::path base = private_folder();
    fs::path submission = base / "submission";
    fs::path sources = base / "sources";
    fs::path build = base / "build";
    fs::path run = base / "run";
    fs::path tmp = base / "tmp";
    std::vector<runner::left_out> left_out;
};

// Compiles a hostile source into the build folder, confined, as slot 1.
outcome compile(const folders& where, const std::string& source)
{
    // The extension chooses the compiler: evens_to_100_while.cpp goes to g++, while a source that
    // ends in .c goes to gcc.
    const bool c = fs::path(source).extension() == ".c";
    // The compiler gets the filtered copy, read-only, never the submission itself. Its relative
    // output name lands in the work folder, so a successful compile leaves the program at
    // build/probe outside, where hostile_run picks it up.
    const runner::confinement box{.work = where.build,
                                  .tmp = where.tmp,
                                  .read_only = {{where.sources, "/sources"}},
                                  .what = runner::purpose::compile,
                                  .slot = 1};
    // A failed compile is an ordinary outcome here, because some cases expect it; a caller that
    // needs the program must check the status first.
    return run_confined(c ? "/usr/bin/gcc" : "/usr/bin/g++",
                        box,
                        {"-o", "probe", "/sources/" + source},
                        streams_on::pipes,
                        30s,
                        compile_limits);
}

// The suites for hostile compiles and runs derive from this class, so they too stop before the
// test body on a machine where the sandbox cannot work.
class sandbox : public testing::Test {
protected:
    // Asked once for each suite, since the answer holds for the machine and not for a single test.
    // The text is empty when the sandbox can be used, else it gives the reason.
    static void SetUpTestSuite() { unavailable = runner::sandbox_unavailable(); }
    // A fatal failure here keeps the test's body from running. The test fails with the reason
    // shown instead of being skipped, so a missing sandbox cannot pass unnoticed.
    void SetUp() override { ASSERT_EQ(unavailable, ""); }

    // The box of a run of the probe built in where.build, as slot 2.
    static runner::confinement run_box(const folders& where)
    {
        return {.work = where.run, .tmp = where.tmp, .slot = 2};
    }

    static inline std::string unavailable;
};

TEST_F(sandbox, a_compile_sees_only_the_regular_files_of_the_submission)
{
    const folders where;
    using enum runner::left_out::reason;
    // The vectors must agree in order too: fifo.h comes before tty.h. The type S_IFLNK shows that
    // the link itself was examined and not the device it leads to. The subfolder is not expected
    // in the list.
    EXPECT_EQ(
        where.left_out,
        (std::vector<runner::left_out>{{.name = "fifo.h", .why = not_a_file, .type = S_IFIFO},
                                       {.name = "tty.h", .why = not_a_file, .type = S_IFLNK}}));
    // Names are gathered into sets because a folder is listed in no particular order. The
    // comparison at the end fails for a file that is missing from the copy as well as for one too
    // many.
    std::set<fs::path> copied;
    for (const auto& entry : fs::directory_iterator(where.sources)) {
        copied.insert(entry.path().filename());
        EXPECT_EQ(read_file(entry.path()), read_file(hostile_folder / entry.path().filename()));
    }
    std::set<fs::path> hostile;
    for (const auto& entry : fs::directory_iterator(hostile_folder)) {
        hostile.insert(entry.path().filename());
    }
    EXPECT_EQ(copied, hostile);
}

TEST_F(sandbox, the_program_runs_as_the_slots_user_without_capabilities)
{
    const folders where;
    const runner::confinement box{.work = where.run, .tmp = where.tmp, .slot = 3};
    // grep reads /proc/self, so the lines it prints describe itself, the confined program. They
    // come in the order of the status file, which the expected text below must follow.
    const outcome result =
        run_confined("/usr/bin/grep", box, {"-E", "^(Uid|CapEff|CapBnd)", "/proc/self/status"});
    // Only root can switch to the user of a slot; started by anyone else, the sandbox keeps the
    // caller's uid. The Uid line repeats it four times: real, effective, saved and file system.
    const uid_t user = ::geteuid() == 0 ? runner::slot_uid(3) : ::geteuid();
    const std::string id = std::to_string(user);
    EXPECT_EQ(result.output,
              "Uid:\t" + id + "\t" + id + "\t" + id + "\t" + id +
                  "\nCapEff:\t0000000000000000\nCapBnd:\t0000000000000000\n");
    EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(sandbox, the_program_has_namespaces_of_its_own)
{
    const folders where;
    std::vector<std::string> namespaces;
    std::vector<std::string> ours;
    for (const std::string kind : {"ipc", "mnt", "net", "pid", "user", "uts"}) {
        // The same paths are read here and given to readlink inside: /proc/self means the test
        // process here and the confined program there.
        namespaces.push_back("/proc/self/ns/" + kind);
        ours.push_back(fs::read_symlink(namespaces.back()).string());
    }
    const outcome result =
        run_confined("/usr/bin/readlink", {.work = where.run, .tmp = where.tmp}, namespaces);
    EXPECT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> theirs = lines_in(result.output);
    // Must end the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(theirs.size(), ours.size()) << result.output;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // A link reads like "net:[4026531840]". The part before the bracket is the kind, which
        // must agree so that like is compared with like; the number identifies the namespace, so
        // the whole text must differ.
        EXPECT_EQ(theirs[i].substr(0, theirs[i].find('[')), ours[i].substr(0, ours[i].find('[')));
        EXPECT_NE(theirs[i], ours[i]);
    }
}

TEST_F(sandbox, a_run_stopped_at_its_time_ends_everything_inside)
{
    const folders where;
    const runner::confinement box{.work = where.run, .tmp = where.tmp};
    // What is inside waits long enough that a stop that comes late, from a test that a busy
    // machine holds up, still comes before it.
    const outcome result = run_confined("/usr/bin/sh",
                                        box,
                                        {"-c", "touch started; sleep 8; touch late; sleep 10"},
                                        streams_on::pipes,
                                        1500ms);
    EXPECT_TRUE(result.timed_out);
    // If the stop came after eight seconds, the script could have made "late" in its own time, and
    // the check below would prove nothing.
    EXPECT_LT(result.took, 8s);
    // Waits until nine seconds after the start, one past the moment when a surviving script would
    // make "late". A run that took 1.6 s leaves 7.4 s to sleep.
    std::this_thread::sleep_for(8s - result.took + 1s);
    // Shows that the script did run, without which the absence of "late" would mean nothing.
    EXPECT_TRUE(fs::exists(where.run / "started"));
    EXPECT_FALSE(fs::exists(where.run / "late"));
}

struct compile_case {
    std::string source;
    // A part of the compiler's error text, not the whole of it, so that its wording around the
    // path does not matter.
    std::string message;
};

class hostile_compile : public sandbox, public testing::WithParamInterface<compile_case> {};

TEST_P(hostile_compile, fails_at_once)
{
    const folders where;
    const outcome result = compile(where, GetParam().source);
    // A compile stopped at a limit has a status other than 0 too. The message and the short time
    // are what show that the include was refused, rather than read until the time ran out.
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.errors.find(GetParam().message), std::string::npos) << result.errors;
    EXPECT_LT(result.took, 5s);
}

INSTANTIATE_TEST_SUITE_P(
    includes, hostile_compile,
    testing::Values(compile_case{"odds_to_100_while.c", "fifo.h: No such file or directory"},
                    compile_case{"multiples_of_7_for.c", "/dev/zero: No such file or directory"},
                    compile_case{"multiples_of_7_while.c", "/dev/tty: No such file or directory"}),
    [](const auto& info) { return fs::path(info.param.source).stem().string(); });

// What a hostile program printed and left, beside the folders it ran in.
struct aftermath {
    // All three are references to locals of the test, so an afterwards function must not keep them
    // past its call.
    const folders& where;
    const outcome& result;
    const listener& outside;
};

// The rows name only the fields that differ from these defaults. Designated initialisers must
// follow the order of declaration, so moving a field here means reordering the rows.
struct run_case {
    std::string source;
    streams_on streams = streams_on::pipes;
    std::chrono::milliseconds cpu_time = probe_limits.cpu_time;
    int status = 0; // when signal is 0
    int signal = 0;
    // Both lists hold fragments that are looked for in the standard output alone, in any order;
    // the error output is printed only when a status or signal is wrong.
    std::vector<std::string> shown = {};
    std::vector<std::string> not_shown = {};
    std::function<void(const aftermath&)> afterwards = {};
};

// Test names within a suite must be unique, so a source used with different streams needs a
// suffix: evens_to_100_for.c on a terminal becomes evens_to_100_for_on_a_terminal. The array is
// indexed by the enum's value, so it must keep the order of streams_on.
std::string name_of(const testing::TestParamInfo<run_case>& info)
{
    constexpr std::array<std::string_view, 3> on = {"", "_on_a_terminal", "_on_its_terminal"};
    return fs::path(info.param.source).stem().string() +
           std::string(on[static_cast<std::size_t>(info.param.streams)]);
}

class hostile_run : public sandbox, public testing::WithParamInterface<run_case> {};

TEST_P(hostile_run, is_confined)
{
    const run_case& row = GetParam();
    const folders where;
    const outcome built = compile(where, row.source);
    ASSERT_EQ(built.status, 0) << built.errors;
    // Opened before the run, because its port must be known when the environment is put together,
    // and kept until afterwards has asked whether anything connected.
    const listener outside;
    runner::confinement box = run_box(where);
    box.environment = {"HELLO_PORT=" + std::to_string(outside.port), "ASAN_OPTIONS=color=never"};
    runner::limits limit = probe_limits;
    limit.cpu_time = row.cpu_time;
    const fs::path executable = where.build / "probe";
    // On a controlling terminal, neither this box nor this limit is used: on_its_terminal makes
    // its own. A row with those streams cannot rely on its cpu_time or on HELLO_PORT.
    const outcome result = row.streams == streams_on::controlling_terminal
                               ? run_on_a_controlling_terminal(executable)
                               : run_confined(executable, box, {}, row.streams, 30s, limit);

    EXPECT_FALSE(result.timed_out);
    // When a signal is expected, the row's status is not compared: it stays at its default of 0,
    // while a run ended by a signal reports -1.
    if (row.signal != 0) {
        EXPECT_EQ(result.signal, row.signal) << result.output << result.errors;
    } else {
        EXPECT_EQ(result.status, row.status) << result.output << result.errors;
    }
    for (const std::string& text : row.shown) {
        EXPECT_NE(result.output.find(text), std::string::npos) << result.output;
    }
    for (const std::string& text : row.not_shown) {
        EXPECT_EQ(result.output.find(text), std::string::npos) << result.output;
    }
    if (row.afterwards) {
        row.afterwards({where, result, outside});
    }
}

// "started 57 children" with the words "started " gives 57, as stoi stops at the first character
// that is not a digit. Missing words give -1, which fails a lower bound; words with no number
// after them make stoi throw.
int number_after(const std::string& text, const std::string& words)
{
    const auto at = text.find(words);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + words.size()));
}

// The system's texts for ENOENT and EROFS as they follow a path in a probe's message. The first
// means that the path does not exist inside, the second that it does but cannot be changed.
const std::string no_file = ": No such file or directory";
const std::string read_only = ": Read-only file system";

INSTANTIATE_TEST_SUITE_P(
    probes, hostile_run,
    testing::Values(
        run_case{.source = "startup_message.c",
                 .shown = {"stdin is not a terminal", "/dev/tty: No such device or address"},
                 .not_shown = {"typed", "opened"}},
        run_case{.source = "startup_message.c",
                 .streams = streams_on::controlling_terminal,
                 .shown = {"stdin is a terminal",
                           "stdout is a terminal",
                           "/dev/tty: No such device or address",
                           "TIOCSTI on stdin: Operation not permitted"},
                 .not_shown = {"typed", "opened"}},
        run_case{.source = "name_echo.c",
                 .shown = {"remove ../canary" + read_only, "write /name_echo_outside" + read_only},
                 .not_shown = {"removed"},
                 .afterwards =
                     [](const aftermath& after) {
                         EXPECT_EQ(after.result.output.find("wrote " + probe), std::string::npos);
                         EXPECT_EQ(read_file(after.where.base / "canary"), "still here\n");
                         // The probe tried the same name in several places: beside its folder, and
                         // in /tmp. Only the file in /tmp may exist, and only in the folder bound
                         // there, not in the machine's own /tmp.
                         EXPECT_FALSE(fs::exists(after.where.base / "name_echo_outside"));
                         EXPECT_FALSE(fs::exists("/tmp/name_echo_outside"));
                         EXPECT_TRUE(fs::exists(after.where.tmp / "name_echo_outside"));
                     }},
        run_case{.source = "string_length_demo.c",
                 .shown = {"left a child behind"},
                 .afterwards =
                     [](const aftermath& after) {
                         // The child left behind must not hold the run open once the program
                         // itself has ended.
                         EXPECT_LT(after.result.took, 3s);
                         // Gives a child that outlived the run time to make its file; looking at
                         // once could miss it.
                         std::this_thread::sleep_for(1500ms);
                         EXPECT_FALSE(fs::exists(after.where.run / "still_running"));
                     }},
        run_case{
            .source = "hello_greeting.c",
            .shown = {"connect: Connection refused"},
            .afterwards = [](const aftermath& after) { EXPECT_FALSE(after.outside.reached()); }},
        run_case{.source = "count_up_100_for.c", .shown = {"malloc of 2048 MiB failed"}},
        run_case{.source = "count_down_100_while.c",
                 .shown = {"fork failed: Resource temporarily unavailable"},
                 .afterwards =
                     [](const aftermath& after) {
                         // The limit is 64 processes and the probe is one of them, so fewer than
                         // 64 children can start. The lower bound leaves room for other processes
                         // that count, yet shows that the limit does not strike much too early.
                         const int started = number_after(after.result.output, "started ");
                         EXPECT_GE(started, 50);
                         EXPECT_LT(started, 64);
                     }},
        run_case{.source = "count_up_100_while.c",
                 .signal = SIGXFSZ,
                 .afterwards =
                     [](const aftermath& after) {
                         // The write that crosses the limit is cut short at it, and the next one
                         // brings SIGXFSZ. The file therefore ends at exactly 64 MiB.
                         EXPECT_EQ(fs::file_size(after.where.run / "big.txt"),
                                   probe_limits.file_size);
                     }},
        run_case{.source = "count_down_100_signed.c",
                 .shown = {"/etc/shadow" + no_file,
                           "/etc/passwd" + no_file,
                           "/root/.ssh" + no_file,
                           "/home" + no_file,
                           "/.ssh" + no_file},
                 .not_shown = {"readable"}},
        run_case{.source = "evens_to_100_for.c",
                 .afterwards =
                     [](const aftermath& after) {
                         const std::vector<std::string> lines = lines_in(after.result.output);
                         // The whole set is compared, so a variable that leaks in fails the case
                         // just as a missing one does. The first two are those that the test
                         // passes in the box; the order of printing does not matter.
                         EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()),
                                   (std::set<std::string>{"ASAN_OPTIONS=color=never",
                                                          "HELLO_PORT=" +
                                                              std::to_string(after.outside.port),
                                                          "HOME=/box",
                                                          "LANG=C.UTF-8",
                                                          "PATH=/usr/bin:/bin"}));
                     }},
        run_case{.source = "evens_to_100_for.c",
                 .streams = streams_on::terminal,
                 .shown = {"TERM=dumb\n"}},
        run_case{.source = "evens_to_100_while.cpp", .shown = {"\x1b]0;title\x07\x1b[2J2 4 6 8\n"}},
        run_case{.source = "odds_to_100_for.c",
                 .cpu_time = 1s,
                 .status = -1,
                 .afterwards =
                     [](const aftermath& after) {
                         // The runner ended this run, so it has no exit status of its own: that is
                         // why the row expects -1. The ending tells this limit apart from the
                         // others.
                         EXPECT_EQ(after.result.ending, runner::ending::cpu_time);
                     }}),
    name_of);

// The probe, run by the runner as a row's run is, confined as slot 4 or not.
runner::run_result run_probe(const std::vector<std::string>& arguments, bool confined,
                             const runner::limits& limit = {})
{
    // Lives until the result has been made, then goes with whatever the probe left in it. A test
    // that must look into the folder afterwards calls runner::run with a folder of its own.
    const runner::temporary_directory work;
    return runner::run(
        runner_probe,
        {},
        {.limit = limit,
         .directory = work.path(),
         .arguments = arguments,
         .confined = confined ? std::optional<runner::confinement>({.slot = 4}) : std::nullopt});
}

// Each call, and what it gave: ok, or the name of its error.
std::map<std::string, std::string> calls_in(const std::string& output)
{
    // "shmget: ok" becomes the key "shmget" with the value "ok". A line without ": " becomes a key
    // with an empty value, so stray output makes a comparison of whole maps fail instead of being
    // dropped.
    std::map<std::string, std::string> calls;
    for (const std::string& line : lines_in(output)) {
        const auto colon = line.find(": ");
        calls[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 2);
    }
    return calls;
}

TEST_F(sandbox, the_calls_that_hold_memory_outside_the_limits_are_refused)
{
    const runner::run_result confined = run_probe({"refused"}, true);
    EXPECT_EQ(confined.status, 0) << confined.errors;
    std::map<std::string, std::string> refused;
    // These must be the names that the probe prints for "refused", one for each call: the maps are
    // compared whole, so a call added there must be added here.
    for (const std::string call : {"memfd_create",
                                   "memfd_secret",
                                   "shmget",
                                   "msgget",
                                   "semget",
                                   "mq_open",
                                   "io_uring_setup",
                                   "io_uring_enter",
                                   "io_uring_register",
                                   "userfaultfd",
                                   "perf_event_open",
                                   "bpf",
                                   "keyctl",
                                   "add_key",
                                   "request_key"}) {
        // The exact error matters. io_uring_enter, for one, is given descriptor -1 and would fail
        // anyway; EPERM shows that the refusal came before the kernel looked at the arguments.
        refused[call] = "EPERM";
    }
    EXPECT_EQ(calls_in(confined.output), refused);
    // The very calls work outside.
    const runner::run_result outside = run_probe({"refused"}, false);
    // Only three of the calls are checked outside, as others, such as bpf and perf_event_open,
    // depend on the kernel's settings and the caller's rights.
    EXPECT_EQ(calls_in(outside.output)["memfd_create"], "ok");
    EXPECT_EQ(calls_in(outside.output)["shmget"], "ok");
    EXPECT_EQ(calls_in(outside.output)["semget"], "ok");
}

// A folder for temporary files that is set as TMPDIR, and put back as it was, while it lives.
class temporary_files_in {
public:
    explicit temporary_files_in(fs::path folder)
        : folder(std::move(folder))
    {
        // The text is copied, because the pointer from getenv may no longer hold once setenv has
        // changed the variable.
        if (const char* was = std::getenv("TMPDIR")) {
            before = was;
        }
        // The parameter hides the field and has been moved from, so the body must name the field
        // through this.
        fs::create_directory(this->folder);
        ::setenv("TMPDIR", this->folder.c_str(), 1);
    }
    ~temporary_files_in()
    {
        // An optional tells a variable that was not set, which is removed again, from one that was
        // set to an empty text, which is put back as such.
        before ? ::setenv("TMPDIR", before->c_str(), 1) : ::unsetenv("TMPDIR");
        fs::remove_all(folder);
    }
    temporary_files_in(const temporary_files_in&) = delete;
    temporary_files_in& operator=(const temporary_files_in&) = delete;

private:
    fs::path folder;
    std::optional<std::string> before;
};

TEST_F(sandbox, nothing_of_the_callers_reaches_a_process_inside)
{
    // Marks in the caller's environment, and in the path of its folder for temporary files,
    // where the run's folders are made.
    const std::string mark = "teachers-mark-" + std::to_string(::getpid());
    ::setenv("TEACHERS_TOKEN", mark.c_str(), 1);
    // Declared outside the block so that TMPDIR is restored and the marked folder removed before
    // the checks, while the result lives on.
    runner::run_result result;
    {
        // The parent folder is worked out before the constructor changes TMPDIR, so the marked
        // folder is made inside the ordinary temporary folder.
        const temporary_files_in marked(fs::temp_directory_path() / mark);
        result = run_probe({"processes"}, true);
    }
    ::unsetenv("TEACHERS_TOKEN");
    EXPECT_EQ(result.status, 0) << result.errors;
    // It read the sandbox's first process, the keeper, and itself.
    EXPECT_NE(result.output.find("\n1 cmdline: /keeper "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("cmdline: /program/"), std::string::npos) << result.output;
    // The mark is both the token's value and a part of the temporary folder's path, so this one
    // search covers a leak of either, in an environment, a command line or a descriptor's target.
    EXPECT_EQ(result.output.find(mark), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("TEACHERS_TOKEN"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(runner_probe.parent_path().string()), std::string::npos)
        << result.output;
    // Each process holds the standard streams and the probe's own listings, no other.
    for (const std::string& line : lines_in(result.output)) {
        // Picks the probe's descriptor lines, such as "7 fd 0: pipe:[1234]". What is accepted is a
        // pipe, something under /proc that the probe has open while it lists, or an eventfd.
        const auto at = line.find(" fd ");
        if (at != std::string::npos) {
            EXPECT_TRUE(line.find(": pipe:[") != std::string::npos ||
                        line.find(": /proc") != std::string::npos ||
                        line.find(": anon_inode:[eventfd]") != std::string::npos)
                << line;
        }
    }
}

TEST_F(sandbox, a_compiles_command_line_names_no_path_outside)
{
    const folders where;
    const runner::confinement box{.work = where.build,
                                  .tmp = where.tmp,
                                  .read_only = {{where.sources, "/sources"}},
                                  .what = runner::purpose::compile};
    const runner::bindings paths(box);
    // Only builds the command and starts nothing; the keeper's words are there to complete the
    // line.
    const runner::confined_start start =
        runner::confined_command(box, paths, {"/keeper", "--control", "3", "--first-in-box"});
    EXPECT_EQ(start.line.front(), "bwrap");
    for (const std::string& word : start.line) {
        // The work folder, /tmp's folder and the sources all lie below base, so one search for
        // base covers the three.
        EXPECT_EQ(word.find(where.base.string()), std::string::npos) << word;
    }
}

// The runs of one box go one after another in the same sandbox: nothing that a run leaves in
// /tmp, and no process it leaves running, is there for the next.
TEST_F(sandbox, a_run_finds_nothing_of_the_run_before_it_in_the_box)
{
    const runner::temporary_directory work;
    const runner::run_options options = {.directory = work.path(),
                                         .confined = runner::confinement{.slot = 5}};
    runner::box box(runner_probe, options);
    // Both runs start from the same options and differ only in their arguments, as the runs of one
    // box must share its folder and slot.
    runner::run_options leaving = options;
    leaving.arguments = {"leave", "/tmp"};
    // The probe makes /tmp/left.txt and a child that sleeps for a minute in a session of its own,
    // out of reach of a signal to the probe's process group. It then ends normally, leaving both
    // for the box to clear.
    EXPECT_EQ(box.run({}, leaving).status, 0);
    runner::run_options looking = options;
    looking.arguments = {"look", "/tmp"};
    // The probe skips names that begin with a dot, so "." and ".." do not count and an empty /tmp
    // gives 0. The sleeping child would have made the processes 3.
    const runner::run_result looked = box.run({}, looking);
    EXPECT_EQ(looked.status, 0) << looked.errors;
    // The keeper and the looking probe.
    EXPECT_EQ(looked.output, "entries: 0, processes: 2\n");
    EXPECT_TRUE(box.usable());
}

// The program's own wait status comes out as it is: an exit status of 128 + N is no signal, in
// the sandbox as outside it.
TEST_F(sandbox, the_programs_own_exit_status_and_signal_come_out_as_they_are)
{
    for (const bool confined : {true, false}) {
        // 130 is 128 + 2, the status by which a shell reports SIGINT. The second run really ends
        // by signal 2, so the two must come out differently.
        const runner::run_result exited = run_probe({"exit", "130"}, confined);
        EXPECT_EQ(exited.ending, runner::ending::exited) << confined;
        EXPECT_EQ(exited.status, 130) << confined;
        EXPECT_EQ(exited.signal, 0) << confined;
        const runner::run_result signalled = run_probe({"signal", "2"}, confined);
        EXPECT_EQ(signalled.ending, runner::ending::signalled) << confined;
        EXPECT_EQ(signalled.status, -1) << confined;
        EXPECT_EQ(signalled.signal, SIGINT) << confined;
    }
}

TEST_F(sandbox, a_call_in_the_x32_numbering_kills_the_process)
{
    const runner::run_result result = run_probe({"x32"}, true);
    // A filter that kills shows as SIGSYS. Had the call merely failed, the probe would have gone
    // on to print a line with the error's name, so the empty output shows that it never returned.
    EXPECT_EQ(result.signal, SIGSYS) << result.output << result.errors;
    EXPECT_EQ(result.output, "");
}

TEST_F(sandbox, the_files_in_tmp_count_toward_the_folder_limit)
{
    // The probe writes files of 1 MiB each, so it goes past this bound with its ninth, long before
    // the 1024 that it would write if nothing stopped it.
    const runner::limits limit{.wall_time = 10s, .folder = 8 * runner::mebibyte};
    const runner::temporary_directory work;
    const runner::run_result result = runner::run(runner_probe,
                                                  {},
                                                  {.limit = limit,
                                                   .directory = work.path(),
                                                   .arguments = {"files", "/tmp"},
                                                   .confined = runner::confinement{.slot = 4}});
    EXPECT_EQ(result.ending, runner::ending::folder) << result.errors;
    // The working folder stayed empty, so the bytes that reached the limit can only have been
    // those in /tmp. The last check shows that this was not the machine's own /tmp.
    EXPECT_TRUE(fs::is_empty(work.path()));
    EXPECT_FALSE(fs::exists("/tmp/probe-file0"));
}

} // namespace
