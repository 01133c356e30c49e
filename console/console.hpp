// Reading a person's answers from standard input, the way scanf, fgets and getchar read them,
// with one policy for the answers that never come and the answers that are not of the form
// the program asked for.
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
// Standard output is flushed right before the program waits for more input, and at no other
// time, so a prompt is always visible when the program waits for its answer.
//
// The policy, for every read but get_char:
//  - The input ends before the answer: the program ends at once with exit status 0.
//  - The answer is not of the expected form (letters where a number is wanted, a lone sign,
//    a number beyond the range of its type): one line on standard error, for example
//    "calculator_menu: invalid input: expected an integer", the rest of that input line is
//    discarded, and the program ends with exit status 1.
// A menu program calls use_menu_policy() first: from then on the reads throw end_of_input and
// invalid_answer instead of ending the program, so that the menu can end as on its exit entry
// or drop the entry and show itself again.
//
// At exit, standard output is flushed and checked: if it could not be written, the program
// says so on standard error ("PROGRAM: write error: REASON") and its exit status is 1.
#pragma once

#include <cstddef>
#include <span>

namespace console {

struct end_of_input {};
struct invalid_answer {};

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

// An input with its own buffer over a file descriptor; the functions above read standard input
// through one of these. Its reads always throw end_of_input and invalid_answer.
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

private:
    int peek();
    void skip_white_space();
    long read_integer(long lowest, long highest, const char* expected);
    [[noreturn]] void reject(const char* expected);
    text_read read_line_into(std::span<char> field, bool keep_newline);

    static constexpr std::size_t capacity = 64 * 1024;
    int descriptor;
    bool ended = false;
    std::size_t next = 0;
    std::size_t filled = 0;
    char buffer[capacity];
};

} // namespace console
