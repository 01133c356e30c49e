// What the runner and the keeper of a run say to each other over the keeper's control socket, a
// pair of SOCK_SEQPACKET sockets on which each message is one datagram: the runner asks for a
// run, passing along the descriptors of its standard streams; the keeper tells when the program
// has started and how it ended. The keeper (keeper/main.cpp) is a program of its own, started
// without a copy of the runner's process, that starts each run and waits for it.
#pragma once

#include "limits.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner::keeper {

// A program for the keeper to start: what the child of its fork does before the exec.
struct run_request {
    std::vector<std::string> command;     // the program's path, then its arguments
    std::vector<std::string> environment; // NAME=VALUE, the whole environment
    std::string directory;                // its working directory
    std::vector<resource_limit> limits;   // each set with setrlimit
    std::vector<int> closed;              // the standard streams that it starts with closed
};

std::string encoded(const run_request& request);
// The words of a command line or an environment as exec takes them: a pointer to each, then a
// null pointer; valid while the words are.
std::vector<char*> pointers_to(std::vector<std::string>& words);
// The request that encoded wrote, or nothing for a message that is not one.
std::optional<run_request> decoded_request(std::string_view message);

// What the keeper tells of a run.
struct report {
    enum class kind {
        started,      // the program has been executed: its clocks start here
        cannot_start, // the exec failed, with error
        ended,        // it ended, and every process that it started has ended too
    };
    // What failed before the program ran: its limits, its folder and streams, or the exec.
    enum class stage { limits, set_up, exec };
    kind what = kind::ended;
    stage failed = stage::exec; // cannot_start
    int error = 0;              // cannot_start: the errno of what failed
    int wait_status = 0;        // ended: the program's own, as waitpid gives it
    // ended: the processor time of every process of the run that the keeper collected, and the
    // largest resident set among them.
    std::chrono::microseconds cpu_time{};
    std::size_t peak_memory = 0;
};

std::string encoded(const report& told);
std::optional<report> decoded_report(std::string_view message);

// The runner's other message: the run under way is to be ended now.
inline constexpr std::string_view stop = "stop";

// The most that one message holds: more than a command line and an environment may hold.
inline constexpr std::size_t longest_message = 8 * 1024 * 1024;

// The three standard streams of a run, as descriptors passed with a request.
using stream_descriptors = std::array<int, 3>;

// Sends the message with the descriptors passed along (none when empty): false with errno set
// when it cannot be sent, the other end closed included.
bool send_message(int socket, std::string_view message, const std::vector<int>& descriptors = {});

// A message that was received, and the descriptors that came with it, each close-on-exec and
// owned by the receiver.
struct received {
    std::string message;
    std::vector<int> descriptors;
};
// Receives the next message: nothing at the end (the other end closed) or on an error; waits
// for it unless the socket does not block.
std::optional<received> receive_message(int socket);

} // namespace runner::keeper
