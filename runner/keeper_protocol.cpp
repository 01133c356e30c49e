/*
 * Turns requests and reports into messages and back, and carries messages with their descriptors
 * over a Unix socket. Each encoded has a decoder that must change along with it: a request is a
 * tag and NUL-ended fields, a report is a word and, for some kinds, numbers split by spaces. A
 * decoder returns nothing for a message it cannot parse, so its caller does not get half a
 * request. The two socket functions know nothing of these formats, and rely on the socket to keep
 * message boundaries: one message is one sendmsg and one recvmsg.
 */
#include "keeper_protocol.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sys/socket.h>

namespace runner::keeper {

namespace {

// A request is "run", then one field a NUL-ended word: its kind in the first byte, then its text.
constexpr std::string_view request_tag = "run";
// encoded writes these bytes and decoded_request switches on them, so both ends must be built with
// the same values.
constexpr char command_field = 'c';
constexpr char environment_field = 'e';
constexpr char directory_field = 'd';
constexpr char limit_field = 'l';
constexpr char closed_field = 'x';

// Sizes the control buffers of both send_message and receive_message: one descriptor for each
// standard stream.
constexpr std::size_t most_descriptors = 3;

// The text must hold no NUL: it would end the field early, and the rest would be read as another
// field.
void add_field(std::string& message, char kind, std::string_view text)
{
    message += kind;
    message += text;
    message += '\0';
}

// Takes a number off the front of text, and one space after it if there is one, so that calls can
// follow each other: "7 100 200" leaves "100 200". On failure text stays as it was.
template <typename Number>
bool read_number(std::string_view& text, Number& number)
{
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failed != std::errc()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return true;
}

std::optional<resource_limit> limit_in(std::string_view text)
{
    int resource = 0;
    resource_limit limit{};
    if (!read_number(text, resource) || !read_number(text, limit.value.rlim_cur) ||
        !read_number(text, limit.value.rlim_max) || !text.empty()) {
        return std::nullopt;
    }
    limit.resource = static_cast<decltype(limit.resource)>(resource);
    return limit;
}

} // namespace

// The command /bin/ls -l in /tmp becomes run, c/bin/ls, c-l and d/tmp, each with a NUL after it.
// The decoder appends words as they come, so their order here is the order of the arguments.
std::string encoded(const run_request& request)
{
    std::string message(request_tag);
    message += '\0';
    for (const std::string& word : request.command) {
        add_field(message, command_field, word);
    }
    for (const std::string& setting : request.environment) {
        add_field(message, environment_field, setting);
    }
    add_field(message, directory_field, request.directory);
    for (const resource_limit& limit : request.limits) {
        add_field(message,
                  limit_field,
                  std::to_string(limit.resource) + " " + std::to_string(limit.value.rlim_cur) +
                      " " + std::to_string(limit.value.rlim_max));
    }
    for (const int stream : request.closed) {
        add_field(message, closed_field, std::to_string(stream));
    }
    return message;
}

std::optional<run_request> decoded_request(std::string_view message)
{
    // The size is compared before the byte after the tag is read, so that a bare "run" is refused
    // without reading past its end.
    if (!message.starts_with(request_tag) || message.size() <= request_tag.size() ||
        message[request_tag.size()] != '\0') {
        return std::nullopt;
    }
    message.remove_prefix(request_tag.size() + 1);
    run_request request;
    while (!message.empty()) {
        const std::size_t end = message.find('\0');
        // An end of 0 is a field without even its kind. A kind alone, with an end of 1, is valid:
        // an empty argument is sent so.
        if (end == std::string_view::npos || end == 0) {
            return std::nullopt;
        }
        const std::string_view text = message.substr(1, end - 1);
        switch (message.front()) {
        case command_field: request.command.emplace_back(text); break;
        case environment_field: request.environment.emplace_back(text); break;
        case directory_field: request.directory = text; break;
        case limit_field:
            if (const auto limit = limit_in(text)) {
                request.limits.push_back(*limit);
            } else {
                return std::nullopt;
            }
            break;
        case closed_field: request.closed.push_back(text == "0" ? 0 : text == "1" ? 1 : 2); break;
        default: return std::nullopt;
        }
        message.remove_prefix(end + 1);
    }
    if (request.command.empty()) {
        return std::nullopt;
    }
    return request;
}

std::string encoded(const report& told)
{
    switch (told.what) {
    case report::kind::started: return "started";
    case report::kind::cannot_start:
        // The stage travels as its enumerator's number, so the order of the enumerators is part of
        // the format: an exec that fails with ENOENT gives "cannot_start 2 2".
        return "cannot_start " + std::to_string(static_cast<int>(told.failed)) + " " +
               std::to_string(told.error);
    case report::kind::ended: break;
    }
    // An exit status of 1 after 1500 microseconds, with a peak of 4096, gives "ended 256 1500
    // 4096".
    return "ended " + std::to_string(told.wait_status) + " " +
           std::to_string(told.cpu_time.count()) + " " + std::to_string(told.peak_memory);
}

std::optional<report> decoded_report(std::string_view message)
{
    report told;
    if (message == "started") {
        told.what = report::kind::started;
        return told;
    }
    if (message.starts_with("cannot_start ")) {
        message.remove_prefix(std::string_view("cannot_start ").size());
        told.what = report::kind::cannot_start;
        int failed = 0;
        // The range is checked before the cast, with exec as its upper end, so exec must stay the
        // last stage.
        if (!read_number(message, failed) || failed < 0 ||
            failed > static_cast<int>(report::stage::exec) || !read_number(message, told.error) ||
            !message.empty()) {
            return std::nullopt;
        }
        told.failed = static_cast<report::stage>(failed);
        return told;
    }
    if (!message.starts_with("ended ")) {
        return std::nullopt;
    }
    message.remove_prefix(std::string_view("ended ").size());
    long long microseconds = 0;
    if (!read_number(message, told.wait_status) || !read_number(message, microseconds) ||
        !read_number(message, told.peak_memory) || !message.empty()) {
        return std::nullopt;
    }
    told.cpu_time = std::chrono::microseconds(microseconds);
    return told;
}

bool send_message(int socket, std::string_view message, const std::vector<int>& descriptors)
{
    iovec part{const_cast<char*>(message.data()), message.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * most_descriptors)] = {};
    if (!descriptors.empty()) {
        if (descriptors.size() > most_descriptors) {
            errno = EINVAL;
            return false;
        }
        header.msg_control = control;
        // CMSG_SPACE counts the padding after the data, as the buffer's length must; CMSG_LEN
        // below leaves it out, as the header's own length must.
        header.msg_controllen = CMSG_SPACE(sizeof(int) * descriptors.size());
        cmsghdr* passed = CMSG_FIRSTHDR(&header);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
        std::memcpy(CMSG_DATA(passed), descriptors.data(), sizeof(int) * descriptors.size());
    }
    while (true) {
        // With MSG_NOSIGNAL a closed other end gives EPIPE here, not a SIGPIPE that would end the
        // process.
        const ssize_t sent = ::sendmsg(socket, &header, MSG_NOSIGNAL);
        if (sent >= 0 || errno != EINTR) {
            return sent == static_cast<ssize_t>(message.size());
        }
    }
}

std::optional<received> receive_message(int socket)
{
    // The size of the next message, without taking it.
    ssize_t size = -1;
    do {
        size = ::recv(socket, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    } while (size < 0 && errno == EINTR);
    // A size of 0 is what a closed other end gives, so an empty message cannot be told from the
    // end. The length is checked before the allocation, which it decides.
    if (size <= 0 || static_cast<std::size_t>(size) > longest_message) {
        return std::nullopt;
    }
    std::string message(static_cast<std::size_t>(size), '\0');
    iovec part{message.data(), message.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * most_descriptors)] = {};
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got = -1;
    do {
        // The flag makes the descriptors close-on-exec as they arrive, leaving no moment in which
        // another thread's fork and exec could inherit them.
        got = ::recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        return std::nullopt;
    }
    received taken;
    message.resize(static_cast<std::size_t>(got));
    taken.message = std::move(message);
    for (cmsghdr* passed = CMSG_FIRSTHDR(&header); passed != nullptr;
         passed = CMSG_NXTHDR(&header, passed)) {
        if (passed->cmsg_level != SOL_SOCKET || passed->cmsg_type != SCM_RIGHTS) {
            continue;
        }
        // cmsg_len counts the header too, so that is taken off first: 12 bytes of data are three
        // descriptors of 4 bytes.
        const std::size_t count = (passed->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int each = -1;
            std::memcpy(&each, CMSG_DATA(passed) + i * sizeof(int), sizeof each);
            taken.descriptors.push_back(each);
        }
    }
    return taken;
}

// The pointers lead into the strings themselves, so adding, removing or changing words afterwards
// may leave them dangling.
std::vector<char*> pointers_to(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace runner::keeper
