#include "console/console.hpp"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace console {

namespace {

bool is_white_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

const char* program_name()
{
    return program_invocation_short_name;
}

// A closed standard stream gets /dev/null in the mode that makes its use fail. Opening takes
// the lowest free number, which is the one just found closed, since the ones below it are
// open by then.
bool open_standard_streams()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            const int mode = descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY;
            if (::open("/dev/null", mode) != descriptor) {
                // Without it, the first file the program opens would take a standard stream's
                // number: the program does not start.
                std::_Exit(1);
            }
        }
    }
    return true;
}

// Before main runs, and before anything below registers itself.
[[maybe_unused]] const bool standard_streams_open = open_standard_streams();

// Why standard output last failed when it was flushed. The C library drops what it could not
// write, so a later flush may find nothing to write and no reason to give.
int flush_failure = 0;

void flush_standard_output()
{
    if (std::fflush(stdout) != 0) {
        flush_failure = errno;
    }
}

// The one place that writes on standard error: a line, after the program's name.
void write_message(std::string_view message)
{
    std::string line = program_name();
    line.append(": ").append(message).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// A message after whatever standard output still holds, so that it follows the prompt that it
// answers.
void say(std::string_view message)
{
    flush_standard_output();
    write_message(message);
}

// Runs when the program ends, however it ends but by a signal: a dialogue that could not be
// written out must not end as a success.
void check_standard_output()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int reason = errno != 0 ? errno : flush_failure;
        write_message(std::string("write error: ") +
                      (reason != 0 ? std::strerror(reason) : "unknown reason"));
        std::_Exit(1);
    }
}

[[maybe_unused]] const int standard_output_checked = std::atexit(check_standard_output);

// The answer between single quotes, cut short, with every byte that is not printable ASCII
// escaped, so that the quote shows what was typed whatever it was.
std::string quoted(std::string_view answer)
{
    std::string shown = "'";
    for (const char c : answer.substr(0, quoted_bytes)) {
        switch (c) {
        case '\t': shown += "\\t"; break;
        case '\n': shown += "\\n"; break;
        case '\v': shown += "\\v"; break;
        case '\f': shown += "\\f"; break;
        case '\r': shown += "\\r"; break;
        case '\\': shown += "\\\\"; break;
        case '\'': shown += "\\'"; break;
        default:
            if (c >= 0x20 && c < 0x7f) {
                shown += c;
            } else {
                constexpr char digits[] = "0123456789abcdef";
                const auto byte = static_cast<unsigned char>(c);
                shown += "\\x";
                shown += digits[byte / 16];
                shown += digits[byte % 16];
            }
        }
    }
    if (answer.size() > quoted_bytes) {
        shown += "...";
    }
    return shown + "'";
}

invalid_answer rejection(std::string_view answer, std::string_view expected)
{
    std::string text = "invalid input " + quoted(answer) + ": expected ";
    text.append(expected);
    invalid_answer rejected{};
    text.copy(rejected.message.data(), rejected.message.size() - 1);
    return rejected;
}

std::string integer_range(const char* expected, long lowest, long highest)
{
    return std::string(expected) + " from " + std::to_string(lowest) + " to " +
           std::to_string(highest);
}

std::string real_range()
{
    char largest[32];
    std::snprintf(largest, sizeof largest, "%.8g", static_cast<double>(FLT_MAX));
    return std::string("a real number from -") + largest + " to " + largest;
}

} // namespace

input::input(int descriptor)
    : descriptor(descriptor)
{
}

// The next byte without taking it, or EOF.
int input::peek()
{
    if (next == filled) {
        refill();
    }
    return next < filled ? static_cast<unsigned char>(buffer[next]) : EOF;
}

// The one place that calls read(2); standard output is flushed right before it, when the
// program may have to wait. Only a read of 0 bytes is the end of the input.
void input::refill()
{
    if (ended) {
        return;
    }
    const std::size_t kept = std::min(filled - answer_start, sizeof answer_carried - carried);
    std::memcpy(answer_carried + carried, buffer + answer_start, kept);
    carried += kept;
    answer_start = 0;
    next = 0;
    filled = 0;

    flush_standard_output();
    ssize_t count = 0;
    do {
        count = ::read(descriptor, buffer, capacity);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        throw read_error{errno};
    }
    filled = static_cast<std::size_t>(count);
    // Once the input has ended it stays ended, even on a terminal where more could be typed
    // after the end.
    ended = count == 0;
}

int input::get_char()
{
    const int c = peek();
    if (c != EOF) {
        ++next;
    }
    return c;
}

void input::discard_rest_of_line()
{
    int c = get_char();
    while (c != '\n' && c != EOF) {
        c = get_char();
    }
}

void input::start_answer()
{
    answer_start = next;
    carried = 0;
}

void input::skip_white_space()
{
    while (is_white_space(peek())) {
        ++next;
    }
    if (peek() == EOF) {
        throw end_of_input{};
    }
    start_answer();
}

// The answer as typed, from where it started: what the read has taken of it, and what follows
// up to the next white space (or, for a line, up to its newline), all taken from the input.
// Only the first bytes go into answer, as many as it holds.
std::size_t input::typed_answer(std::span<char> answer, bool whole_line)
{
    std::size_t length = std::min(carried, answer.size());
    std::memcpy(answer.data(), answer_carried, length);
    const std::size_t taken = std::min(next - answer_start, answer.size() - length);
    std::memcpy(answer.data() + length, buffer + answer_start, taken);
    length += taken;
    for (int c = peek(); c != EOF && c != '\n' && (whole_line || !is_white_space(c)); c = peek()) {
        if (length < answer.size()) {
            answer[length++] = static_cast<char>(c);
        }
        ++next;
    }
    return length;
}

void input::reject_typed(std::string_view expected, bool whole_line)
{
    char answer[quoted_bytes + 1];
    const std::size_t length = typed_answer(answer, whole_line);
    const invalid_answer rejected = rejection({answer, length}, expected);
    discard_rest_of_line();
    throw rejected;
}

long input::read_integer(long lowest, long highest, const char* expected)
{
    skip_white_space();
    const bool negative = peek() == '-';
    if (peek() == '-' || peek() == '+') {
        ++next;
    }
    if (!is_digit(peek())) {
        reject_typed(expected);
    }
    // The magnitude is gathered as unsigned, where the most negative value still fits; all
    // the digits are taken even when the number has left the range.
    const unsigned long limit =
        negative ? 0UL - static_cast<unsigned long>(lowest) : static_cast<unsigned long>(highest);
    unsigned long magnitude = 0;
    bool too_large = false;
    while (is_digit(peek())) {
        const auto digit = static_cast<unsigned long>(get_char() - '0');
        if (magnitude > (limit - digit) / 10) {
            too_large = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (too_large) {
        reject_typed(integer_range(expected, lowest, highest));
    }
    return negative ? static_cast<long>(0UL - magnitude) : static_cast<long>(magnitude);
}

int input::read_int()
{
    return static_cast<int>(read_integer(
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "an integer"));
}

long input::read_long()
{
    return read_integer(
        std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), "a long integer");
}

// A decimal real: an optional sign, digits with an optional point, then an optional exponent.
// As in the C library, an exponent mark is taken even when no digit follows it ("1e" gives 1).
float input::read_real()
{
    skip_white_space();
    std::string text;
    const auto take = [&] { text.push_back(static_cast<char>(get_char())); };
    if (peek() == '-' || peek() == '+') {
        take();
    }
    bool has_digits = false;
    while (is_digit(peek())) {
        take();
        has_digits = true;
    }
    if (peek() == '.') {
        take();
        while (is_digit(peek())) {
            take();
            has_digits = true;
        }
    }
    if (!has_digits) {
        reject_typed("a real number");
    }
    if (peek() == 'e' || peek() == 'E') {
        std::string exponent(1, static_cast<char>(get_char()));
        if (peek() == '-' || peek() == '+') {
            exponent.push_back(static_cast<char>(get_char()));
        }
        bool has_exponent_digits = false;
        while (is_digit(peek())) {
            exponent.push_back(static_cast<char>(get_char()));
            has_exponent_digits = true;
        }
        if (has_exponent_digits) {
            text += exponent;
        }
    }
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value)) {
        reject_typed(real_range());
    }
    return value;
}

// A NUL byte is no text character: the programs measure their words and lines with strlen.
text_read input::read_word(std::span<char> field)
{
    skip_white_space();
    text_read word;
    while (word.length + 1 < field.size() && peek() != EOF && !is_white_space(peek())) {
        if (peek() == '\0') {
            reject_typed("a word without NUL bytes");
        }
        field[word.length++] = static_cast<char>(get_char());
    }
    field[word.length] = '\0';
    word.cut_short = peek() != EOF && !is_white_space(peek());
    return word;
}

char input::read_char()
{
    if (peek() == EOF) {
        throw end_of_input{};
    }
    return static_cast<char>(get_char());
}

text_read input::read_line_into(std::span<char> field, bool keep_newline)
{
    if (peek() == EOF) {
        throw end_of_input{};
    }
    start_answer();
    text_read line;
    bool newline_read = false;
    while (line.length + 1 < field.size() && peek() != EOF) {
        if (peek() == '\0') {
            reject_typed("a line without NUL bytes", true);
        }
        const int c = get_char();
        if (c == '\n') {
            newline_read = true;
            if (keep_newline) {
                field[line.length++] = '\n';
            }
            break;
        }
        field[line.length++] = static_cast<char>(c);
    }
    field[line.length] = '\0';
    if (!newline_read) {
        if (!keep_newline && peek() == '\n') {
            ++next;
        } else {
            line.cut_short = peek() != EOF && peek() != '\n';
        }
    }
    return line;
}

text_read input::read_line(std::span<char> field)
{
    return read_line_into(field, true);
}

text_read input::read_line_without_newline(std::span<char> field)
{
    return read_line_into(field, false);
}

namespace {

bool menu_policy = false;

input& standard_input()
{
    static input standard{STDIN_FILENO};
    return standard;
}

[[noreturn]] void answer_rejected(const invalid_answer& rejected)
{
    say(rejected.message.data());
    if (menu_policy) {
        throw rejected;
    }
    std::exit(1);
}

// A menu cannot go on without its input either.
[[noreturn]] void input_failed(const read_error& failed)
{
    say(std::string("read error: ") + std::strerror(failed.reason));
    std::exit(1);
}

template <typename Read>
auto under_policy(Read read)
{
    try {
        return read(standard_input());
    } catch (const end_of_input&) {
        if (menu_policy) {
            throw;
        }
        std::exit(0);
    } catch (const invalid_answer& rejected) {
        answer_rejected(rejected);
    } catch (const read_error& failed) {
        input_failed(failed);
    }
}

} // namespace

void use_menu_policy()
{
    menu_policy = true;
}

int read_int()
{
    return under_policy([](input& in) { return in.read_int(); });
}

long read_long()
{
    return under_policy([](input& in) { return in.read_long(); });
}

float read_real()
{
    return under_policy([](input& in) { return in.read_real(); });
}

text_read read_word(std::span<char> field)
{
    return under_policy([field](input& in) { return in.read_word(field); });
}

char read_char()
{
    return under_policy([](input& in) { return in.read_char(); });
}

text_read read_line(std::span<char> field)
{
    return under_policy([field](input& in) { return in.read_line(field); });
}

text_read read_line_without_newline(std::span<char> field)
{
    return under_policy([field](input& in) { return in.read_line_without_newline(field); });
}

int get_char()
{
    return under_policy([](input& in) { return in.get_char(); });
}

void discard_rest_of_line()
{
    under_policy([](input& in) { in.discard_rest_of_line(); });
}

void reject(std::string_view answer, const char* expected)
{
    discard_rest_of_line();
    answer_rejected(rejection(answer, expected));
}

void warn(std::string_view message)
{
    say(message);
}

void fail(std::string_view message)
{
    say(message);
    std::exit(1);
}

void file_failed(const char* name)
{
    const int reason = errno;
    fail(std::string(name) + ": " + std::strerror(reason));
}

bool same_file(std::FILE* first, std::FILE* second)
{
    struct stat one {};
    struct stat other {};
    return ::fstat(fileno(first), &one) == 0 && ::fstat(fileno(second), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace console
