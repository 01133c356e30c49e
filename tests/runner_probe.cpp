// What the runner's tests run: a program that does one thing the runner must tell apart, chosen
// by its first argument.
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

void say(std::string_view text)
{
    [[maybe_unused]] const ssize_t written = ::write(1, text.data(), text.size());
}

[[noreturn]] void spin()
{
    volatile unsigned long spins = 0;
    while (true) {
        spins = spins + 1;
    }
}

// The processes spin together: the run's processor time grows that many times as fast.
[[noreturn]] void spin_in(int processes)
{
    for (int i = 1; i < processes; ++i) {
        if (::fork() == 0) {
            spin();
        }
    }
    spin();
}

// Takes the mebibytes and keeps them, touched, until it is ended.
[[noreturn]] void hold(std::size_t mebibytes)
{
    std::vector<char> memory(mebibytes << 20);
    for (std::size_t at = 0; at < memory.size(); at += 4096) {
        static_cast<volatile char&>(memory[at]) = 1;
    }
    std::this_thread::sleep_for(60s);
    std::exit(0);
}

// Takes the mebibytes, touched, for a moment, then says so and ends at once: in a folder made fresh
// for it, which holds the file "prepared" and nothing that an earlier start of it left; else it
// ends with status 3 at once.
void take(std::size_t mebibytes)
{
    if (::access("prepared", F_OK) != 0 || ::access("left", F_OK) == 0) {
        std::exit(3);
    }
    std::fclose(std::fopen("left", "w"));
    std::vector<char> memory(mebibytes << 20);
    for (std::size_t at = 0; at < memory.size(); at += 4096) {
        static_cast<volatile char&>(memory[at]) = 1;
    }
    std::this_thread::sleep_for(300ms);
    say("took " + std::to_string(mebibytes) + "\n");
    // Built with the sanitizers, it would end with LeakSanitizer's check, which runs in a task of
    // its own that shares the memory: the runner would count the memory twice.
    std::_Exit(0);
}

// Writes files of a mebibyte each into the folder, a gibibyte in all (far past any folder limit
// of the tests, and still a bound should a limit not hold), then sleeps.
void write_files(const std::string& folder)
{
    const std::string block(1 << 20, 'x');
    for (int file = 0; file < 1024; ++file) {
        std::FILE* out = std::fopen((folder + "/probe-file" + std::to_string(file)).c_str(), "w");
        if (out == nullptr) {
            std::exit(1);
        }
        std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
    }
    std::this_thread::sleep_for(60s);
}

// Makes empty files in the working folder, up to 200 000 of them.
void make_empty_files()
{
    for (int file = 0; file < 200'000; ++file) {
        std::FILE* made = std::fopen(("empty" + std::to_string(file)).c_str(), "w");
        if (made == nullptr) {
            return;
        }
        std::fclose(made);
    }
}

// The prompt, then a read of standard input at once, after a pause of the given microseconds:
// the runner must see the prompt, however close to the read it comes.
void prompt_then_read(int pause)
{
    ::usleep(static_cast<useconds_t>(pause));
    say("answer: ");
    char answer[64];
    const ssize_t got = ::read(0, answer, sizeof answer);
    say("got " + std::to_string(got) + "\n");
}

// Prints a prompt, reads the answer, then prints count lines, each in a write of its own, and
// ends at once: the last lines are still on their way when the program's side closes.
void answer_then_lines(int count)
{
    say("answer: ");
    char answer[64];
    [[maybe_unused]] const ssize_t got = ::read(0, answer, sizeof answer);
    for (int line = 1; line <= count; ++line) {
        say("line " + std::to_string(line) + "\n");
    }
}

// Says how a system call went: "NAME: ok", or "NAME: " and the error's name.
void tell(std::string_view name, long result)
{
    say(std::string(name) + ": " + (result >= 0 ? "ok" : strerrorname_np(errno)) + "\n");
}

// Makes each call that holds memory outside a run's limits or opens kernel surface that a
// course program does not need, with arguments that would work, and leaves nothing behind.
void make_refused_calls()
{
    std::array<char, 256> zeros{};
    tell("memfd_create", ::syscall(SYS_memfd_create, "probe", 0));
    tell("memfd_secret", ::syscall(SYS_memfd_secret, 0));
    const long segment = ::syscall(SYS_shmget, IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    tell("shmget", segment);
    if (segment >= 0) {
        ::shmctl(static_cast<int>(segment), IPC_RMID, nullptr);
    }
    const long queue = ::syscall(SYS_msgget, IPC_PRIVATE, IPC_CREAT | 0600);
    tell("msgget", queue);
    if (queue >= 0) {
        ::msgctl(static_cast<int>(queue), IPC_RMID, nullptr);
    }
    const long semaphores = ::syscall(SYS_semget, IPC_PRIVATE, 1, IPC_CREAT | 0600);
    tell("semget", semaphores);
    if (semaphores >= 0) {
        ::semctl(static_cast<int>(semaphores), 0, IPC_RMID);
    }
    const long message_queue = ::syscall(SYS_mq_open, "probe", O_RDWR | O_CREAT, 0600, nullptr);
    tell("mq_open", message_queue);
    if (message_queue >= 0) {
        ::close(static_cast<int>(message_queue));
        ::syscall(SYS_mq_unlink, "probe");
    }
    tell("io_uring_setup", ::syscall(SYS_io_uring_setup, 1, zeros.data()));
    tell("io_uring_enter", ::syscall(SYS_io_uring_enter, -1, 0, 0, 0, nullptr, 0));
    tell("io_uring_register", ::syscall(SYS_io_uring_register, -1, 0, nullptr, 0));
    tell("userfaultfd", ::syscall(SYS_userfaultfd, 0));
    tell("perf_event_open", ::syscall(SYS_perf_event_open, zeros.data(), 0, -1, -1, 0));
    tell("bpf", ::syscall(SYS_bpf, 0, zeros.data(), 0));
    // KEYCTL_GET_KEYRING_ID of the session's key ring; then a key in the process's own.
    tell("keyctl", ::syscall(SYS_keyctl, 0, -3, 0));
    tell("add_key", ::syscall(SYS_add_key, "user", "probe", "x", 1, -2));
    tell("request_key", ::syscall(SYS_request_key, "user", "probe", nullptr, 0));
}

// The file's bytes, each NUL a space; empty when it cannot be read.
std::string contents_of(const std::string& path)
{
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
            bytes += c == '\0' ? ' ' : static_cast<char>(c);
        }
        std::fclose(in);
    }
    return bytes;
}

// What every process that the probe can see holds: for each, a line with its environment, one
// with its command line, and one for each descriptor with what it leads to.
void show_every_process()
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        say("no /proc\n");
        return;
    }
    while (const dirent* entry = ::readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string folder = "/proc/" + pid;
        say(pid + " environ: " + contents_of(folder + "/environ") + "\n");
        say(pid + " cmdline: " + contents_of(folder + "/cmdline") + "\n");
        DIR* descriptors = ::opendir((folder + "/fd").c_str());
        while (descriptors != nullptr) {
            const dirent* each = ::readdir(descriptors);
            if (each == nullptr) {
                ::closedir(descriptors);
                break;
            }
            std::array<char, 4096> target{};
            const std::string link = folder + "/fd/" + each->d_name;
            if (::readlink(link.c_str(), target.data(), target.size() - 1) > 0) {
                say(pid + " fd " + each->d_name + ": " + target.data() + "\n");
            }
        }
    }
    ::closedir(proc);
}

// Leaves a file in the folder and a process that sleeps on, then ends.
void leave_behind(const std::string& folder)
{
    if (std::FILE* left = std::fopen((folder + "/left.txt").c_str(), "w")) {
        std::fclose(left);
    }
    if (::fork() == 0) {
        ::setsid();
        std::this_thread::sleep_for(60s);
    }
}

// What an earlier run may have left: the entries of the folder, and the processes it sees.
void look_for_what_is_left(const std::string& folder)
{
    const auto count = [](const std::string& path) {
        int entries = 0;
        if (DIR* listing = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(listing)) {
                entries += entry->d_name[0] != '.' ? 1 : 0;
            }
            ::closedir(listing);
        }
        return entries;
    };
    int processes = 0;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            processes += std::string_view(entry->d_name).find_first_not_of("0123456789") ==
                                 std::string_view::npos
                             ? 1
                             : 0;
        }
        ::closedir(proc);
    }
    say("entries: " + std::to_string(count(folder)) + ", processes: " + std::to_string(processes) +
        "\n");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view what = argc > 1 ? argv[1] : "";
    const int number = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "exit") {
        return number;
    }
    if (what == "signal") {
        std::signal(number, SIG_DFL);
        std::raise(number);
    } else if (what == "spin") {
        spin_in(std::max(number, 1));
    } else if (what == "hold") {
        hold(static_cast<std::size_t>(number));
    } else if (what == "take") {
        take(static_cast<std::size_t>(number));
    } else if (what == "print") {
        while (true) {
            say("1,");
        }
    } else if (what == "files") {
        write_files(argc > 2 ? argv[2] : ".");
    } else if (what == "empty_files") {
        make_empty_files();
    } else if (what == "refused") {
        make_refused_calls();
    } else if (what == "repeat") {
        // TEXT COUNT times, then LAST as many times as the fifth argument says, once by default.
        const std::string text = argc > 3 ? argv[3] : "";
        const std::string last = argc > 4 ? argv[4] : "";
        const int lasts = argc > 5 ? std::atoi(argv[5]) : 1;
        std::string many;
        for (int i = 0; i < number; ++i) {
            many += text;
        }
        for (int i = 0; i < lasts; ++i) {
            many += last;
        }
        std::size_t written = 0;
        while (written < many.size()) {
            const ssize_t now = ::write(1, many.data() + written, many.size() - written);
            if (now <= 0) {
                break;
            }
            written += static_cast<std::size_t>(now);
        }
    } else if (what == "leave") {
        leave_behind(argc > 2 ? argv[2] : ".");
    } else if (what == "look") {
        look_for_what_is_left(argc > 2 ? argv[2] : ".");
    } else if (what == "processes") {
        show_every_process();
    } else if (what == "x32") {
        // getpid in the x32 numbering of x86-64; no call on other machines.
        tell("x32 getpid", ::syscall(0x40000000 | SYS_getpid));
    } else if (what == "sleep") {
        std::this_thread::sleep_for(60s);
    } else if (what == "read") {
        char answer[64];
        [[maybe_unused]] const ssize_t got = ::read(0, answer, sizeof answer);
    } else if (what == "prompt") {
        prompt_then_read(number);
    } else if (what == "lines") {
        answer_then_lines(number);
    }
    return 0;
}
