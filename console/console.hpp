// Reading a person's answers from standard input, the way scanf, fgets and getchar read them,
// with one policy for the answers that never come and the answers that are not of the form
// the program asked for; and every message that a program writes on standard error.
//
//   read_int        like scanf("%d")     skips white space, an optionally signed integer
//   read_long       like scanf("%ld")    the same, 64 bits wide
//   read_real       like scanf("%f")     skips white space, a decimal real
//   read_word       like scanf("%99s")   skips white space, one word, at most capacity - 1 bytes
//   read_char       like scanf("%c")     the very next byte, white space included
//   read_line       like fgets           a line, its newline kept when it fits in the field
//   read_line_without_newline            a line, its newline read but not stored
//   get_char        like getchar         the next byte, or EOF at the end of the input
//
// What a conversion does not use stays in the input for the next read: a typed 2.5 read by
// read_int gives 2 and leaves .5.
//
// Standard output is flushed right before the program waits for more input, so that a prompt
// is always visible when the program waits for its answer, and right before anything is
// written on standard error, so that a message follows the prompt it answers.
//
// The policy, for every read but get_char:
//  - The input ends before the answer: the program ends at once with exit status 0.
//  - The answer is not of the expected form (letters where a number is wanted, a lone sign,
//    a number beyond the range of its type, a NUL byte inside a word or a line): one line on
//    standard error that quotes the answer as typed and says what was expected, for example
//    "calculator_menu: invalid input 'abc': expected an integer", the rest of that input line
//    is discarded, and the program ends with exit status 1.
//  - Standard input cannot be read (a directory, a closed descriptor): one line on standard
//    error, "PROGRAM: read error: REASON", and the program ends with exit status 1. This holds
//    for get_char too, and for menu programs.
// A menu program calls use_menu_policy() first: from then on the reads throw end_of_input and
// invalid_answer instead of ending the program, so that the menu can end as on its exit entry
// or drop the entry and show itself again.
//
// Before main runs, descriptors 0, 1 and 2 are made sure to be open: a closed one gets
// /dev/null, opened so that using it fails (standard input for writing only, the outputs for
// reading only), and so no file that the program opens can take a standard stream's number.
//
// At exit, standard output is flushed and checked: if it could not be written, the program
// says so on standard error ("PROGRAM: write error: REASON") and its exit status is 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

namespace console {

struct end_of_input {};

// An invalid-input message quotes this many bytes of the answer at most, then "...".
inline constexpr std::size_t quoted_bytes = 40;

// What the rejected answer was and what was expected, as the message on standard error says
// it: "invalid input 'abc': expected an integer", ended by a NUL byte. (A fixed array, so that
// this header brings no declarations of the C library into the programs' global namespace.)
struct invalid_answer {
    std::array<char, 320> message;
};

// A read(2) that failed, with its errno.
struct read_error {
    int reason;
};

// How a read into a text field went.
struct text_read {
    std::size_t length = 0; // bytes stored, a line's newline included when it was stored
    bool cut_short =
        false; // the word or line goes on beyond the field; the rest stays in the input
};

void use_menu_policy();

int read_int();
long read_long();
float read_real();
text_read read_word(std::span<char> field);
char read_char();
text_read read_line(std::span<char> field);
text_read read_line_without_newline(std::span<char> field);
int get_char();

// Reads and drops what is left of the current input line, its newline included.
void discard_rest_of_line();

// Rejects an answer that the program itself found not of the form it asked for, under the
// policy above: quotes answer, says what was expected, discards the rest of the line.
[[noreturn]] void reject(std::string_view answer, const char* expected);

// Messages on standard error, one line each, after the program's name: "PROGRAM: message".
void warn(std::string_view message);
// ... and then the program ends with exit status 1.
[[noreturn]] void fail(std::string_view message);
// "PROGRAM: NAME: REASON", with the reason errno gives, and exit status 1: for a file that
// could not be opened, written or closed. Exiting closes the files still open, so what was
// written to them before stays.
[[noreturn]] void file_failed(const char* name);

// Whether two open files are one and the same file (a link), by their device and inode.
bool same_file(std::FILE* first, std::FILE* second);

// An input with its own buffer over a file descriptor; the functions above read standard input
// through one of these. Its reads always throw end_of_input, invalid_answer and read_error.
class input {
public:
    explicit input(int descriptor);
    input(const input&) = delete;
    input& operator=(const input&) = delete;

    int read_int();
    long read_long();
    float read_real();
    text_read read_word(std::span<char> field);
    char read_char();
    text_read read_line(std::span<char> field);
    text_read read_line_without_newline(std::span<char> field);
    int get_char();
    void discard_rest_of_line();

private:
    int peek();
    void refill();
    void start_answer();
    void skip_white_space();
    std::size_t typed_answer(std::span<char> answer, bool whole_line);
    [[noreturn]] void reject_typed(std::string_view expected, bool whole_line = false);
    long read_integer(long lowest, long highest, const char* expected);
    text_read read_line_into(std::span<char> field, bool keep_newline);

    static constexpr std::size_t capacity = 64 * 1024;
    int descriptor;
    bool ended = false;
    std::size_t next = 0;
    std::size_t filled = 0;
    // Where the answer being read began in the buffer, and the first bytes of it that a refill
    // of the buffer took away: as many as a message quotes, and one more to tell it was cut.
    std::size_t answer_start = 0;
    std::size_t carried = 0;
    char answer_carried[quoted_bytes + 1];
    char buffer[capacity];
};

} // namespace console
