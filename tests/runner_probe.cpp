// What the runner's tests run: a program that does one thing the runner must tell apart, chosen
// by its first argument.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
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

// Writes files of a mebibyte each into the working folder, without end.
[[noreturn]] void write_files()
{
    const std::string block(1 << 20, 'x');
    for (int file = 0;; ++file) {
        std::FILE* out = std::fopen(("file" + std::to_string(file)).c_str(), "w");
        std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
    }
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
    } else if (what == "print") {
        while (true) {
            say("1,");
        }
    } else if (what == "files") {
        write_files();
    } else if (what == "empty_files") {
        make_empty_files();
    } else if (what == "sleep") {
        std::this_thread::sleep_for(60s);
    } else if (what == "read") {
        char answer[64];
        [[maybe_unused]] const ssize_t got = ::read(0, answer, sizeof answer);
    } else if (what == "prompt") {
        prompt_then_read(number);
    }
    return 0;
}
