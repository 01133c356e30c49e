#include "streams.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace runner {

namespace {

constexpr int pipe_size = 1 << 20;

[[noreturn]] void fail_system(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// A file opened for a standard stream in place of a pipe.
descriptor stream_file(const std::string& path, bool output)
{
    return descriptor(output ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                             : ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

} // namespace

std::array<descriptor, 2> pipe_ends()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        fail_system("pipe2");
    }
    // A program that prints much fills a pipe of 64 KiB at once and waits until the runner has
    // read it: on a busy machine each such wait can take the runner tens of milliseconds to
    // answer, and a dialogue of 11 MB took seconds. A larger pipe (as large as an ordinary user
    // may make one) makes a sixteenth of the waits; where it cannot be had, the pipe stays as it
    // is.
    ::fcntl(ends[1], F_SETPIPE_SZ, pipe_size);
    return {descriptor(ends[0]), descriptor(ends[1])};
}

streams pipes()
{
    auto [input_read, input_write] = pipe_ends();
    auto [output_read, output_write] = pipe_ends();
    return {std::move(input_read),
            std::move(output_write),
            std::move(input_write),
            std::move(output_read)};
}

streams terminal()
{
    descriptor main_side(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!main_side.is_open() || ::grantpt(main_side.get()) != 0 ||
        ::unlockpt(main_side.get()) != 0) {
        fail_system("posix_openpt");
    }
    char name[128];
    if (::ptsname_r(main_side.get(), name, sizeof name) != 0) {
        fail_system("ptsname_r");
    }
    descriptor program_side(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    termios settings{};
    if (!program_side.is_open() || ::tcgetattr(program_side.get(), &settings) != 0) {
        fail_system("opening a pseudo-terminal");
    }
    settings.c_iflag &= ~(INLCR | IGNCR | ICRNL | IXON | IXOFF | ISTRIP | IUTF8);
    settings.c_oflag &= ~OPOST;
    settings.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    settings.c_lflag |= ICANON;
    settings.c_cc[VERASE] = _POSIX_VDISABLE;
    settings.c_cc[VKILL] = _POSIX_VDISABLE;
    settings.c_cc[VEOL] = _POSIX_VDISABLE;
    settings.c_cc[VEOL2] = _POSIX_VDISABLE;
    if (::tcsetattr(program_side.get(), TCSANOW, &settings) != 0) {
        fail_system("tcsetattr");
    }
    descriptor typing_side(::fcntl(main_side.get(), F_DUPFD_CLOEXEC, 0));
    if (!typing_side.is_open()) {
        fail_system("fcntl");
    }
    return {std::move(program_side), descriptor(), std::move(typing_side), std::move(main_side)};
}

std::optional<run_streams> run_streams_of(bool on_a_terminal, const std::string& input_path,
                                          const std::string& output_path)
{
    streams standard = on_a_terminal ? terminal() : pipes();
    auto [from_errors, program_errors] = pipe_ends();
    descriptor input = std::move(standard.program_input);
    descriptor output = standard.program_output.is_open() ? std::move(standard.program_output)
                                                          : descriptor(::dup(input.get()));
    if (!input_path.empty()) {
        input = stream_file(input_path, false);
    }
    if (!output_path.empty()) {
        output = stream_file(output_path, true);
        standard.from_output.close();
    }
    if (!input.is_open() || !output.is_open()) {
        return std::nullopt;
    }
    return run_streams{.input = std::move(input),
                       .output = std::move(output),
                       .errors = std::move(program_errors),
                       .to_program = std::move(standard.to_program),
                       .from_output = std::move(standard.from_output),
                       .from_errors = std::move(from_errors)};
}

} // namespace runner
