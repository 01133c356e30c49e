#include "console/console.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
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

// Why standard output last failed when it was flushed before a read. The C library drops what
// it could not write, so a later flush may find nothing to write and no reason to give.
int flush_failure = 0;

void flush_standard_output()
{
    if (std::fflush(stdout) != 0) {
        flush_failure = errno;
    }
}

// Runs when the program ends, however it ends but by a signal: a dialogue that could not be
// written out must not end as a success.
void check_standard_output()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int reason = errno != 0 ? errno : flush_failure;
        std::fprintf(stderr,
                     "%s: write error: %s\n",
                     program_name(),
                     reason != 0 ? std::strerror(reason) : "unknown reason");
        std::_Exit(1);
    }
}

[[maybe_unused]] const int standard_output_checked = std::atexit(check_standard_output);

} // namespace

input::input(int descriptor)
    : descriptor(descriptor)
{
}

// The next byte without taking it, or EOF. This is the one place that calls read(2), and
// standard output is flushed right before it, when the program may have to wait.
int input::peek()
{
    if (next == filled && !ended) {
        flush_standard_output();
        ssize_t count = 0;
        do {
            count = ::read(descriptor, buffer, capacity);
        } while (count < 0 && errno == EINTR);
        next = 0;
        filled = count > 0 ? static_cast<std::size_t>(count) : 0;
        // Once the input has ended (or cannot be read) it stays ended, even on a terminal where
        // more could be typed after the end.
        ended = count <= 0;
    }
    return next < filled ? static_cast<unsigned char>(buffer[next]) : EOF;
}

int input::get_char()
{
    const int c = peek();
    if (c != EOF) {
        ++next;
    }
    return c;
}

void input::skip_white_space()
{
    while (is_white_space(peek())) {
        ++next;
    }
    if (peek() == EOF) {
        throw end_of_input{};
    }
}

void input::reject(const char* expected)
{
    std::fprintf(stderr, "%s: invalid input: expected %s\n", program_name(), expected);
    int c = get_char();
    while (c != '\n' && c != EOF) {
        c = get_char();
    }
    throw invalid_answer{};
}

long input::read_integer(long lowest, long highest, const char* expected)
{
    skip_white_space();
    const bool negative = peek() == '-';
    if (peek() == '-' || peek() == '+') {
        ++next;
    }
    if (!is_digit(peek())) {
        reject(expected);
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
        reject(expected);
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
        reject("a real number");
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
        reject("a real number");
    }
    return value;
}

text_read input::read_word(std::span<char> field)
{
    skip_white_space();
    text_read word;
    while (word.length + 1 < field.size() && peek() != EOF && !is_white_space(peek())) {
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
    text_read line;
    bool newtext_read = false;
    while (line.length + 1 < field.size() && peek() != EOF) {
        const int c = get_char();
        if (c == '\n') {
            newtext_read = true;
            if (keep_newline) {
                field[line.length++] = '\n';
            }
            break;
        }
        field[line.length++] = static_cast<char>(c);
    }
    field[line.length] = '\0';
    if (!newtext_read) {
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
    } catch (const invalid_answer&) {
        if (menu_policy) {
            throw;
        }
        std::exit(1);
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
    return standard_input().get_char();
}

} // namespace console
