// The console library against the C library's own conversions: for every answer of the
// expected form, the value read and what stays in the input; then the end of input, malformed
// and out-of-range answers and the messages that quote them, read errors, the policy of the
// program-wide reads, when standard output is flushed, the messages on standard error, and the
// standard streams that a program finds closed when it starts.
#include "console/console.hpp"

#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// A descriptor from which exactly text can be read.
int descriptor_holding(const std::string& text)
{
    // A memory file takes input of any length in these tests without a reader on the other side,
    // where a pipe could fill up and block the write. Reading it gives the bytes of text and then
    // the end of input.
    const int descriptor = ::memfd_create("typed", 0);
    // The length is passed explicitly, so NUL bytes within text are written too. The write leaves
    // the file offset at the end, and without the seek back to 0 the first read would find the end
    // of input.
    if (descriptor < 0 ||
        ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::lseek(descriptor, 0, SEEK_SET) != 0) {
        // This failure is recorded but doesn't stop the function, which has a value to return; the
        // caller goes on with whatever descriptor it gets.
        ADD_FAILURE() << "cannot make the input: " << std::strerror(errno);
    }
    return descriptor;
}

// An input that reads text, and closes its descriptor afterwards.
class typed {
public:
    explicit typed(const std::string& text)
        : descriptor(descriptor_holding(text)),
          in(descriptor)
    {
    }
    ~typed() { ::close(descriptor); }
    // A copy would close the same descriptor a second time, perhaps after its number had been
    // given to another file.
    typed(const typed&) = delete;
    typed& operator=(const typed&) = delete;

    // Through * and -> a test reaches the input itself, as in in->read_int(), while in.rest() with
    // a dot is this class's own method.
    console::input& operator*() { return in; }
    console::input* operator->() { return &in; }

    // Everything the reads so far have left.
    std::string rest()
    {
        std::string left;
        // The rest is taken through the input and not from the descriptor, because the input may
        // already hold bytes in its buffer. The int keeps a byte 0xff apart from EOF. This uses
        // the input up, so call it after the reads under test.
        for (int c = in.get_char(); c != EOF; c = in.get_char()) {
            left.push_back(static_cast<char>(c));
        }
        return left;
    }

private:
    // The descriptor must stay declared before the input: members are initialised in this order,
    // and the input is built from the descriptor.
    int descriptor;
    console::input in;
};

// What the C library's scanf gives for text: the value and the characters used.
template <typename Value>
std::pair<Value, std::string> scanned(const std::string& text, const char* format)
{
    // The format must fit Value, such as "%d" for int, since the compiler can't check a format put
    // together at run time.
    Value value{};
    // If the conversion fails, scanf never gets to %n and this stays -1, which gives an empty rest
    // below.
    int used = -1;
    const std::string with_count = std::string(format) + "%n";
    // %n isn't counted in the result of sscanf, so one converted value gives 1. For "12abc" and
    // "%d%n" the value is 12 and used is 3, which leaves "abc".
    EXPECT_EQ(std::sscanf(text.c_str(), with_count.c_str(), &value, &used), 1) << text;
    return {value, used < 0 ? std::string() : text.substr(static_cast<std::size_t>(used))};
}

struct integer_case {
    std::string input;
    // A long holds the expected values of both the int and the long tests.
    long value;
    std::string rest;
};

TEST(ReadInt, TakesTheNumberAndLeavesTheRest)
{
    // The number ends at the first character that can't continue it: "2.5" gives 2 and leaves
    // ".5", and "0x10" gives 0 and leaves "x10" because only decimal digits count. Leading zeros
    // don't make a number too large, however many there are, and both ends of the range are still
    // accepted.
    const std::vector<integer_case> rows = {
        {"42", 42, ""},
        {"  \n\t-17 rest", -17, " rest"},
        {"2.5\n", 2, ".5\n"},
        {"+8x", 8, "x"},
        {"007\n", 7, "\n"},
        {"-0", 0, ""},
        {"3 4\n", 3, " 4\n"},
        {"12abc", 12, "abc"},
        {"0x10", 0, "x10"},
        {"2147483647", INT_MAX, ""},
        {"-2147483648\n", INT_MIN, "\n"},
        {"000000000000000000002147483647", INT_MAX, ""},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        EXPECT_EQ(in->read_int(), row.value) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
        // The same row is checked against scanf, so a wrong expectation in the table shows up as a
        // difference from the C library and isn't mistaken for a fault of the read.
        const auto [value, rest] = scanned<int>(row.input, "%d");
        EXPECT_EQ(value, row.value) << "scanf reads " << row.input << " otherwise";
        EXPECT_EQ(rest, row.rest) << "scanf leaves otherwise of " << row.input;
    }
}

TEST(ReadLong, TakesTheNumberAndLeavesTheRest)
{
    // The value 2147483648 is one more than INT_MAX, so a read that went through an int on its way
    // would fail here.
    const std::vector<integer_case> rows = {
        {"9223372036854775807\n", LONG_MAX, "\n"},
        {"-9223372036854775808", LONG_MIN, ""},
        {"2147483648 x", 2147483648L, " x"},
        {"\n\n-7\n", -7, "\n"},
        {"12.5", 12, ".5"},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        EXPECT_EQ(in->read_long(), row.value) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
        const auto [value, rest] = scanned<long>(row.input, "%ld");
        EXPECT_EQ(value, row.value) << "scanf reads " << row.input << " otherwise";
        EXPECT_EQ(rest, row.rest) << "scanf leaves otherwise of " << row.input;
    }
}

struct real_case {
    std::string input;
    float value;
    std::string rest;
};

TEST(ReadReal, TakesTheNumberAndLeavesTheRest)
{
    // An exponent that has begun is used up even when no digits follow: "1e" gives 1 and leaves
    // nothing, and "1e+x" leaves just "x". The value is the nearest float: 16777217 is 2^24 + 1,
    // halfway between two floats, and goes to the even one, 16777216. A number too small for a
    // float, such as 1e-50, becomes 0 and isn't rejected.
    const std::vector<real_case> rows = {
        {"2.5\n", 2.5F, "\n"},
        {" \t\n.5 x", 0.5F, " x"},
        {"5.", 5.0F, ""},
        {"-.5", -0.5F, ""},
        {"+3", 3.0F, ""},
        {"1e5", 1e5F, ""},
        {"1.5E3x", 1500.0F, "x"},
        {"2.5e-1", 0.25F, ""},
        {"1e", 1.0F, ""},
        {"1ex", 1.0F, "x"},
        {"1e+x", 1.0F, "x"},
        {"3e-2.5", 0.03F, ".5"},
        {"1.2.3", 1.2F, ".3"},
        {"0.1", 0.1F, ""},
        {"16777217", 16777216.0F, ""},
        {"3.4028235e38", FLT_MAX, ""},
        {"1e-50", 0.0F, ""},
        {"12abc", 12.0F, "abc"},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        // The comparison is exact on purpose: the read must give the very float that the compiler
        // makes of the literal.
        EXPECT_EQ(in->read_real(), row.value) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
        const auto [value, rest] = scanned<float>(row.input, "%f");
        EXPECT_EQ(value, row.value) << "scanf reads " << row.input << " otherwise";
        EXPECT_EQ(rest, row.rest) << "scanf leaves otherwise of " << row.input;
    }
}

TEST(ReadReal, ReadsOnlyDecimalReals)
{
    // scanf also takes hexadecimal reals; a typed 0x1A is the real 0 followed by letters.
    typed in("0x1A\n");
    EXPECT_EQ(in->read_real(), 0.0F);
    EXPECT_EQ(in.rest(), "x1A\n");
}

struct word_case {
    std::string input;
    // The size of the whole field, with the terminating NUL: a capacity of 4 has room for three
    // characters.
    std::size_t capacity;
    std::string word;
    std::string rest;
    // Set when the word goes on beyond the field, which isn't the same as a full field.
    bool cut_short = false;
};

TEST(ReadWord, TakesOneWordWithinTheField)
{
    // With a capacity of 4, "abcdef" stores "abc", leaves "def\n" and counts as cut short. "abc\n"
    // fills the field just as fully but isn't cut short, because the word ends there. Bytes above
    // 0x7f are kept as they are, and the capacity counts bytes, not letters.
    const std::vector<word_case> rows = {
        {"  hello world", 100, "hello", " world"},
        {"\n\nword\n", 10, "word", "\n"},
        {"abcdef\n", 4, "abc", "def\n", true},
        {"abc\n", 4, "abc", "\n"},
        {"abc", 4, "abc", ""},
        {"1A", 100, "1A", ""},
        {"\xc3\xa9t\xc3\xa9 x", 100, "\xc3\xa9t\xc3\xa9", " x"},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        // The field starts out full of '#' and not of zeros, so the NUL that ends the word must
        // come from the read.
        std::vector<char> field(row.capacity, '#');
        const console::text_read word = in->read_word(field);
        EXPECT_EQ(std::string(field.data()), row.word) << row.input;
        EXPECT_EQ(word.length, row.word.size()) << row.input;
        EXPECT_EQ(word.cut_short, row.cut_short) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;

        // The width in a scanf format leaves out the terminating NUL, hence the capacity less one:
        // 4 gives "%3s%n".
        const std::string format = "%" + std::to_string(row.capacity - 1) + "s%n";
        std::vector<char> scanned_field(row.capacity, '#');
        int used = -1;
        // This one must stop the test when it fails: used would still be -1, and as a position for
        // substr it would be far beyond the end of the input.
        ASSERT_EQ(std::sscanf(row.input.c_str(), format.c_str(), scanned_field.data(), &used), 1);
        EXPECT_EQ(std::string(scanned_field.data()), row.word) << "scanf reads " << row.input;
        EXPECT_EQ(row.input.substr(static_cast<std::size_t>(used)), row.rest) << row.input;
    }
}

TEST(ReadChar, TakesTheVeryNextByte)
{
    // White space is an answer here like any other byte, unlike in the number and word reads,
    // which skip it first.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {" x", "x"},
        {"\n", ""},
        {"ab", "b"},
        {"\xe9!", "!"},
        {"\t", ""},
    };
    for (const auto& [input, rest] : rows) {
        typed in(input);
        EXPECT_EQ(in->read_char(), input[0]) << input;
        EXPECT_EQ(in.rest(), rest) << input;
        const auto [value, scanned_rest] = scanned<char>(input, "%c");
        EXPECT_EQ(value, input[0]);
        EXPECT_EQ(scanned_rest, rest);
    }
}

struct line_case {
    std::string input;
    std::size_t capacity;
    // What the field holds after the read, which for read_line includes the newline if there was
    // room for it.
    std::string stored;
    std::string rest;
    bool cut_short;
};

TEST(ReadLine, KeepsTheNewlineWhenItFits)
{
    // A newline that doesn't fit stays in the input, but the line isn't cut short by that: "abc\n"
    // in a field of 4 stores "abc", leaves "\n" and reports false. "abcd" in the same field leaves
    // "d", a part of the line itself, and reports true.
    const std::vector<line_case> rows = {
        {"hello\nnext\n", 100, "hello\n", "next\n", false},
        {"\nnext", 30, "\n", "next", false},
        {"no newline", 100, "no newline", "", false},
        {"abc\n", 4, "abc", "\n", false},
        {"abcdef\nnext", 4, "abc", "def\nnext", true},
        {"abcd", 4, "abc", "d", true},
        {"  spaced  \n", 30, "  spaced  \n", "", false},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        std::vector<char> field(row.capacity, '#');
        const console::text_read line = in->read_line(field);
        EXPECT_EQ(std::string(field.data()), row.stored) << row.input;
        EXPECT_EQ(line.length, row.stored.size()) << row.input;
        EXPECT_EQ(line.cut_short, row.cut_short) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;

        // fgets on the same text, as the C library reads it from a stream.
        std::FILE* stream = ::fmemopen(const_cast<char*>(row.input.data()), row.input.size(), "r");
        // The stream is opened for reading only, so the row's text isn't changed in spite of the
        // const_cast.
        ASSERT_NE(stream, nullptr);
        std::vector<char> fgets_field(row.capacity, '#');
        ASSERT_NE(std::fgets(fgets_field.data(), static_cast<int>(row.capacity), stream), nullptr);
        EXPECT_EQ(std::string(fgets_field.data()), row.stored) << "fgets reads " << row.input;
        // The position is the number of characters fgets has taken: "abcdef\nnext" has 11, of
        // which 8 are to be left, so it must stand at 3.
        EXPECT_EQ(std::ftell(stream), static_cast<long>(row.input.size() - row.rest.size()));
        std::fclose(stream);
    }
}

TEST(ReadLineWithoutNewline, ReadsTheNewlineButDoesNotStoreIt)
{
    // Since the newline isn't stored, it needs no room: "abc\nnext" in a field of 4 stores "abc"
    // and still takes the newline, where read_line leaves it. When the line is cut short, the
    // newline stays behind with the remaining characters.
    const std::vector<line_case> rows = {
        {"hello\nnext", 100, "hello", "next", false},
        {"\nnext", 100, "", "next", false},
        {"no newline", 100, "no newline", "", false},
        {"abc\nnext", 4, "abc", "next", false},
        {"abcdef\nnext", 4, "abc", "def\nnext", true},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        std::vector<char> field(row.capacity, '#');
        const console::text_read line = in->read_line_without_newline(field);
        EXPECT_EQ(std::string(field.data()), row.stored) << row.input;
        EXPECT_EQ(line.length, row.stored.size()) << row.input;
        EXPECT_EQ(line.cut_short, row.cut_short) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
    }
}

TEST(GetChar, GivesBytesAsUnsignedAndThenEof)
{
    // As a signed char the byte 0xff would be -1, the usual value of EOF, and a loop until EOF
    // would stop in the middle of the text. The second EOF shows that the end of input can be
    // asked for again.
    typed in("a\xff\n");
    EXPECT_EQ(in->get_char(), 'a');
    EXPECT_EQ(in->get_char(), 0xff);
    EXPECT_EQ(in->get_char(), '\n');
    EXPECT_EQ(in->get_char(), EOF);
    EXPECT_EQ(in->get_char(), EOF);
}

TEST(Input, ReadsAcrossItsBufferAndKeepsLongNumbersWhole)
{
    // More than one buffer of white space, then a number of many digits.
    const std::string input = std::string(200000, ' ') + std::string(100000, '0') + "12345 end";
    // The number starts at byte 200000 and its digits run past byte 262144, a multiple of the 64
    // KiB buffer size. The read must therefore carry a half-read number over a refill, and more
    // than once skip a whole buffer of spaces.
    typed in(input);
    EXPECT_EQ(in->read_int(), 12345);
    EXPECT_EQ(in.rest(), " end");
}

TEST(EndOfInput, EveryReadButGetCharThrowsIt)
{
    for (const std::string input : {"", " \n\t \n"}) {
        std::vector<char> field(10);
        // The number and word reads skip white space and then find the end. For the character and
        // line reads white space is already an answer, so they meet the end only in the empty
        // input.
        const bool white = !input.empty();
        // Each line makes an input of its own, since a read uses up what it skips. The temporary
        // lives until the end of the expression, which is long enough for the read.
        EXPECT_THROW(typed(input)->read_int(), console::end_of_input);
        EXPECT_THROW(typed(input)->read_long(), console::end_of_input);
        EXPECT_THROW(typed(input)->read_real(), console::end_of_input);
        EXPECT_THROW(typed(input)->read_word(field), console::end_of_input);
        if (!white) {
            EXPECT_THROW(typed(input)->read_char(), console::end_of_input);
            EXPECT_THROW(typed(input)->read_line(field), console::end_of_input);
            EXPECT_THROW(typed(input)->read_line_without_newline(field), console::end_of_input);
            EXPECT_EQ(typed(input)->get_char(), EOF);
        }
    }
}

// The reads that can reject an answer, by name.
enum class conversion { integer, long_integer, real, word, line, line_without_newline };

// What the read throws for the input's first answer.
console::invalid_answer rejection_of(conversion read, console::input& in)
{
    // The field has more room than any of the word and line answers given here needs, so a NUL
    // byte in them is reached and not left behind as beyond the field.
    std::vector<char> field(100);
    try {
        switch (read) {
        case conversion::integer: in.read_int(); break;
        case conversion::long_integer: in.read_long(); break;
        case conversion::real: in.read_real(); break;
        case conversion::word: in.read_word(field); break;
        case conversion::line: in.read_line(field); break;
        case conversion::line_without_newline: in.read_line_without_newline(field); break;
        }
    } catch (const console::invalid_answer& rejected) {
        // The exception is handed back by value, because the caught object is gone once the
        // handler ends. Only a rejection is caught: an end of input or a read error would pass on
        // to the test.
        return rejected;
    }
    // Reached only when the read returned normally, which is a failure for every caller.
    ADD_FAILURE() << "the answer was taken";
    return {};
}

struct malformed_case {
    conversion read;
    std::string input;
    std::string message;
    std::string rest; // what is left once the rest of the line has been discarded
};

// These endings belong to answers that are well formed but too large or too small; an answer that
// isn't a number at all gets only "expected an integer" and the like.
const std::string int_range = "expected an integer from -2147483648 to 2147483647";
const std::string long_range =
    "expected a long integer from -9223372036854775808 to 9223372036854775807";
const std::string real_range = "expected a real number from -3.4028235e+38 to 3.4028235e+38";

// The answer is quoted from where the conversion started, after the white space it skipped, up
// to the next white space (a line up to its newline), and the rest of its line is discarded.
TEST(Malformed, TheMessageQuotesTheAnswerAsTyped)
{
    using enum conversion;
    // Forty characters are the most that a message quotes whole. The same text with one more "w"
    // is quoted as its first forty characters and "...", and so are the sixty nines.
    const std::string forty(40, 'w');
    // An answer that straddles the end of the input buffer, which is 64 KiB.
    const std::string up_to_the_buffer_end(64 * 1024 - 5, ' ');
    // The quote runs to the next white space, even past the point where the conversion stopped:
    // "99999999999x y" is quoted as '99999999999x'. Unprintable bytes appear as \x and two hex
    // digits, and a quote or backslash gets a backslash before it. After 65531 spaces, "abcdefgh"
    // has five characters in the first 64 KiB and three beyond, so the quote must survive a
    // refill. The suffix s keeps the characters after a NUL, where a plain literal would end.
    const std::vector<malformed_case> rows = {
        {integer, " \tabc def\nnext", "invalid input 'abc': expected an integer", "next"},
        {integer, "-\n5", "invalid input '-': expected an integer", "5"},
        {integer, "+ 5\n", "invalid input '+': expected an integer", ""},
        {integer, "+-3\nx", "invalid input '+-3': expected an integer", "x"},
        {integer, ".5\n7", "invalid input '.5': expected an integer", "7"},
        {integer, "2147483648\n1", "invalid input '2147483648': " + int_range, "1"},
        {integer, "-2147483649 2\n3", "invalid input '-2147483649': " + int_range, "3"},
        {integer, "99999999999x y\n", "invalid input '99999999999x': " + int_range, ""},
        {integer, forty + "\n1", "invalid input '" + forty + "': expected an integer", "1"},
        {integer, forty + "w\n", "invalid input '" + forty + "...': expected an integer", ""},
        {integer,
         std::string(60, '9') + "\n",
         "invalid input '" + std::string(40, '9') + "...': " + int_range,
         ""},
        {integer,
         "\x01\x7f\xc3\xa9\n",
         "invalid input '\\x01\\x7f\\xc3\\xa9': expected an integer",
         ""},
        {integer, "'\\\"\n", "invalid input '\\'\\\\\"': expected an integer", ""},
        {integer,
         up_to_the_buffer_end + "abcdefgh\n",
         "invalid input 'abcdefgh': expected an integer",
         ""},
        {integer,
         up_to_the_buffer_end + "12345678901234567890 x\n",
         "invalid input '12345678901234567890': " + int_range,
         ""},
        {integer,
         up_to_the_buffer_end + forty + "w\n",
         "invalid input '" + forty + "...': expected an integer",
         ""},
        {long_integer,
         "9223372036854775808\nx",
         "invalid input '9223372036854775808': " + long_range,
         "x"},
        {long_integer,
         "-9223372036854775809",
         "invalid input '-9223372036854775809': " + long_range,
         ""},
        {long_integer, "x1\n2", "invalid input 'x1': expected a long integer", "2"},
        {real, "abc\n1", "invalid input 'abc': expected a real number", "1"},
        {real, ".\n", "invalid input '.': expected a real number", ""},
        {real, "-\n", "invalid input '-': expected a real number", ""},
        {real, "+.e5\n2", "invalid input '+.e5': expected a real number", "2"},
        {real, "inf\n", "invalid input 'inf': expected a real number", ""},
        {real, "nan 3\n4", "invalid input 'nan': expected a real number", "4"},
        {real, "1e39\n5", "invalid input '1e39': " + real_range, "5"},
        {real, "-3.5e38\n", "invalid input '-3.5e38': " + real_range, ""},
        // A NUL byte is no text character.
        {word,
         "AB\0CD ef\nnext"s,
         "invalid input 'AB\\x00CD': expected a word without NUL bytes",
         "next"},
        {word, "\n \0\n1"s, "invalid input '\\x00': expected a word without NUL bytes", "1"},
        {line,
         "a\0b c\t\nnext"s,
         "invalid input 'a\\x00b c\\t': expected a line without NUL bytes",
         "next"},
        {line, "\0"s, "invalid input '\\x00': expected a line without NUL bytes", ""},
        {line_without_newline,
         "ab\0xyz\nnext"s,
         "invalid input 'ab\\x00xyz': expected a line without NUL bytes",
         "next"},
    };
    for (const auto& row : rows) {
        typed in(row.input);
        // Printed in escaped form, since some rows hold NUL and other unprintable bytes.
        const std::string shown = testing::PrintToString(row.input);
        // The read comes first and discards the rest of the line; only then does rest() show where
        // the next read would start.
        EXPECT_STREQ(rejection_of(row.read, *in).message.data(), row.message.c_str()) << shown;
        EXPECT_EQ(in.rest(), row.rest) << shown;
    }
}

TEST(Malformed, WhatAConversionLeavesIsQuotedByTheNextRead)
{
    // A typed 2.5 gives 2, and a mistyped 1o gives 1: the rest is what the next read rejects.
    for (const auto& [input, message] :
         {std::pair{"2.5\n", "invalid input '.5': expected an integer"},
          std::pair{"1o\n", "invalid input 'o': expected an integer"}}) {
        typed in(input);
        // The expected value is the first digit: '2' - '0' is 2, and '1' - '0' is 1.
        EXPECT_EQ(in->read_int(), input[0] - '0');
        EXPECT_STREQ(rejection_of(conversion::integer, *in).message.data(), message);
        EXPECT_EQ(in.rest(), "");
    }
}

TEST(Malformed, ANulByteBeyondTheFieldStaysInTheInput)
{
    // Only what a read stores is its word or line; the rest is the next read's.
    std::vector<char> field(4);
    // Three characters fill this field, so the NUL that follows is never stored and doesn't make
    // the read throw. A NUL among the first three would have been rejected.
    typed word("abc\0d\n"s);
    EXPECT_TRUE(word->read_word(field).cut_short);
    EXPECT_EQ(word.rest(), "\0d\n"s);
    typed line("abc\0\n"s);
    EXPECT_TRUE(line->read_line(field).cut_short);
    EXPECT_EQ(line.rest(), "\0\n"s);
}

// The program-wide reads work on standard input: each of these runs in a child process of its
// own, with standard input holding the given text.
void type_into_standard_input(const std::string& text)
{
    // After dup2 descriptor 0 refers to the same memory file, so the original number can be
    // closed. Because this happens in a child process, the standard input of the test run itself
    // stays as it was.
    const int descriptor = descriptor_holding(text);
    ::dup2(descriptor, STDIN_FILENO);
    ::close(descriptor);
}

TEST(Policy, EndOfInputEndsTheProgramWithStatusZero)
{
    // EXPECT_EXIT runs the block in a child and compares its exit status and what it wrote to
    // standard error. The pattern "^$" wants no message at all, so the text printed after the read
    // makes the test fail if read_int ever returns.
    EXPECT_EXIT(
        {
            type_into_standard_input("  \n");
            console::read_int();
            std::fprintf(stderr, "went on after the end of input");
        },
        testing::ExitedWithCode(0),
        "^$");
}

// text as a regular expression that matches it alone.
std::string literally(const std::string& text)
{
    std::string pattern;
    for (const char c : text) {
        // Characters with a meaning in a regular expression get a backslash, so "a.b" becomes
        // "^a\.b$" and doesn't match "axb". strchr also finds the terminating NUL of the list, so
        // text should hold no NUL bytes.
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) {
            pattern += '\\';
        }
        pattern += c;
    }
    return "^" + pattern + "$";
}

// glibc's short name of the running program, without directories; the messages are expected to
// start with it.
const std::string name = program_invocation_short_name;

TEST(Policy, AMalformedAnswerEndsTheProgramWithStatusOneAndAMessage)
{
    // Two reads are needed: the first takes 12 and leaves "x", which the second rejects.
    EXPECT_EXIT(
        {
            type_into_standard_input("12x\n");
            console::read_int();
            console::read_int();
        },
        testing::ExitedWithCode(1),
        literally(name + ": invalid input 'x': expected an integer\n"));
    EXPECT_EXIT(
        {
            type_into_standard_input("99999999999999999999\n");
            console::read_long();
        },
        testing::ExitedWithCode(1),
        literally(name + ": invalid input '99999999999999999999': " + long_range + "\n"));
    EXPECT_EXIT(
        {
            type_into_standard_input("1e40\n");
            console::read_real();
        },
        testing::ExitedWithCode(1),
        literally(name + ": invalid input '1e40': " + real_range + "\n"));
    EXPECT_EXIT(
        {
            type_into_standard_input("a\0b\n"s);
            char field[100];
            console::read_line(field);
        },
        testing::ExitedWithCode(1),
        literally(name + ": invalid input 'a\\x00b': expected a line without NUL bytes\n"));
}

TEST(Policy, AMenuProgramGetsExceptionsAndGoesOn)
{
    // The first read rejects "x", prints the message and discards " y" with the rest of the line,
    // so the second finds 5 and the third the end of input, which prints nothing. The statuses 2,
    // 3 and 4 tell which step went wrong, and _Exit ends the child with them at once, without
    // running exit handlers.
    EXPECT_EXIT(
        {
            console::use_menu_policy();
            type_into_standard_input("x y\n5\n");
            try {
                console::read_int();
                std::_Exit(2);
            } catch (const console::invalid_answer&) {
            }
            if (console::read_int() != 5) {
                std::_Exit(3);
            }
            try {
                console::read_int();
                std::_Exit(4);
            } catch (const console::end_of_input&) {
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        literally(name + ": invalid input 'x': expected an integer\n"));
}

// An answer that the program itself finds wrong goes through the same policy.
TEST(Policy, AnAnswerThatTheProgramRejectsIsQuotedAndItsLineDiscarded)
{
    const std::string message =
        name + ": invalid input 'abc': expected a line of at most 3 characters\n";
    // read_line stores "abc" and leaves "def\n". The program passes those three characters without
    // their NUL, and the message quotes just them, not the part of the line that is discarded.
    EXPECT_EXIT(
        {
            type_into_standard_input("abcdef\n");
            char field[4];
            console::read_line(field);
            console::reject({field, 3}, "a line of at most 3 characters");
        },
        testing::ExitedWithCode(1),
        literally(message));
    EXPECT_EXIT(
        {
            console::use_menu_policy();
            type_into_standard_input("abcdef\n7\n");
            char field[4];
            console::read_line(field);
            try {
                console::reject({field, 3}, "a line of at most 3 characters");
            } catch (const console::invalid_answer&) {
                // A 7 here proves that reject has discarded "def\n"; otherwise this read would
                // have met "def" first.
                std::exit(console::read_int() == 7 ? 0 : 2);
            }
        },
        testing::ExitedWithCode(0),
        literally(message));
}

// Descriptors whose read(2) fails, with the reason.
struct failing_input {
    const char* what;
    int descriptor;
    // The errno value that read(2) gives for this descriptor.
    int reason;
};

std::vector<failing_input> failing_inputs()
{
    // Non-blocking, so that reading the empty pipe fails with EAGAIN at once; a blocking read
    // would wait for ever, as nothing is written to it.
    int empty_pipe[2];
    if (::pipe2(empty_pipe, O_NONBLOCK) != 0) {
        ADD_FAILURE() << "cannot make a pipe: " << std::strerror(errno);
    }
    // The write end stays open: the pipe has no data yet, and has not ended.
    return {
        {"a directory", ::open("/", O_RDONLY | O_DIRECTORY), EISDIR},
        {"a descriptor open for writing only", ::open("/dev/null", O_WRONLY), EBADF},
        {"an empty non-blocking pipe", empty_pipe[0], EAGAIN},
    };
}

TEST(ReadError, AReadThatFailsIsNoEndOfInput)
{
    for (const failing_input& failing : failing_inputs()) {
        console::input in(failing.descriptor);
        std::array<char, 10> field;
        // Both attempts use the same input: the first failure must not be remembered as an end of
        // input. The first goes through get_char, which reports a real end as EOF without throwing
        // and so has to tell the two apart.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0) {
                    in.get_char();
                } else {
                    in.read_line(field);
                }
                ADD_FAILURE() << failing.what << ": the read went on";
            } catch (const console::read_error& error) {
                EXPECT_EQ(error.reason, failing.reason) << failing.what;
            }
        }
    }
}

TEST(Policy, AReadErrorEndsTheProgramWithStatusOneMenusToo)
{
    // The menu policy makes no difference to a read error: the block catches everything and would
    // exit with 2, so status 1 shows that no exception reached the program.
    for (const bool menu : {false, true}) {
        EXPECT_EXIT(
            {
                if (menu) {
                    console::use_menu_policy();
                }
                ::dup2(::open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
                try {
                    console::read_int();
                } catch (...) {
                    std::_Exit(2);
                }
            },
            testing::ExitedWithCode(1),
            literally(name + ": read error: Is a directory\n"));
    }
    // With descriptor 0 closed the read fails with EBADF, and get_char ends the program as well
    // instead of returning EOF.
    EXPECT_EXIT(
        {
            ::close(STDIN_FILENO);
            console::get_char();
        },
        testing::ExitedWithCode(1),
        literally(name + ": read error: Bad file descriptor\n"));
}

std::string contents(int descriptor)
{
    std::string text;
    char chunk[256];
    ssize_t got = 0;
    ::lseek(descriptor, 0, SEEK_SET);
    // Reading through to the end matters: the descriptor shares its file offset with the standard
    // stream that was made from it by dup2. The seek to 0 moves that offset too, and only reading
    // everything brings it back to where the next output has to go.
    while ((got = ::read(descriptor, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

TEST(Flushing, StandardOutputIsFlushedOnlyWhenTheProgramMustWaitForInput)
{
    // The flush at the start keeps output pending from before out of the new file, and full
    // buffering makes sure that a prompt appears there only through a flush. The first read takes
    // "5\n6\n" in one go, so the second needs no read(2) and "second? " stays in the buffer. It
    // goes out together with "third? " when the second get_char has to ask for more input.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            const int written = ::memfd_create("printed", 0);
            ::dup2(written, STDOUT_FILENO);
            std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
            type_into_standard_input("5\n6\n");

            std::printf("first? ");
            console::read_int(); // the input buffer is empty: the prompt goes out first
            const bool first_visible = contents(written) == "first? ";
            std::printf("second? ");
            console::read_int(); // the answer is already in the buffer: nothing is written
            const bool second_held = contents(written) == "first? ";
            std::printf("third? ");
            console::get_char(); // the newline after 6
            console::get_char(); // the end of the input: everything goes out before the read
            const bool all_out = contents(written) == "first? second? third? ";
            std::_Exit(first_visible && second_held && all_out ? 0 : 5);
        },
        testing::ExitedWithCode(0),
        "");
}

TEST(Flushing, StandardOutputIsFlushedBeforeAMessage)
{
    // Standard output and standard error share one file, as in 2>&1: the prompts come before
    // the messages that answer them, though the answers were in the input buffer already.
    const std::string expected = "first? second? " + name +
                                 ": invalid input 'x': expected an integer\nthird? " + name +
                                 ": a warning\n";
    // The first read brings in all of "1 x\n", so no later read has to wait, and "second? " can
    // reach the file only because the message flushes it; the same holds for "third? " and the
    // warning. Both streams write at one shared offset, so the file shows the order of the writes.
    // Standard error goes there too, which is why the child's result is its status alone.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            const int shared = ::memfd_create("shared", 0);
            ::dup2(shared, STDOUT_FILENO);
            ::dup2(shared, STDERR_FILENO);
            std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
            console::use_menu_policy();
            type_into_standard_input("1 x\n");

            std::printf("first? ");
            console::read_int();
            std::printf("second? ");
            try {
                console::read_int();
            } catch (const console::invalid_answer&) {
            }
            std::printf("third? ");
            console::warn("a warning");
            std::_Exit(contents(shared) == expected ? 0 : 5);
        },
        testing::ExitedWithCode(0),
        "");
}

void send_standard_output_to(const char* path)
{
    // What is still in the buffer goes to the old destination first; otherwise it would turn up
    // in, or fail on, the new one.
    std::fflush(stdout);
    // Without O_CREAT the path must exist already, as the devices used here do.
    const int descriptor = ::open(path, O_WRONLY);
    ::dup2(descriptor, STDOUT_FILENO);
    ::close(descriptor);
}

TEST(WriteErrors, AnUnwritableStandardOutputEndsTheProgramWithStatusOne)
{
    // Writes to /dev/full fail with ENOSPC, and this is the text of that error.
    const std::string write_error = name + ": write error: No space left on device\n";
    // printf may only fill the buffer, so the program can get as far as exit(0) without noticing
    // that its output is lost. The check at exit must then turn the status 0 into 1.
    EXPECT_EXIT(
        {
            send_standard_output_to("/dev/full");
            std::printf("a result\n");
            std::exit(0);
        },
        testing::ExitedWithCode(1),
        "^" + write_error + "$");
    // The end of the input ends the program through the policy; the check still comes.
    EXPECT_EXIT(
        {
            send_standard_output_to("/dev/full");
            type_into_standard_input("");
            std::printf("Enter a number: ");
            console::read_int();
        },
        testing::ExitedWithCode(1),
        "^" + write_error + "$");
    // An earlier message stays, and the write error follows it.
    EXPECT_EXIT(
        {
            send_standard_output_to("/dev/full");
            type_into_standard_input("x\n");
            std::printf("Enter a number: ");
            console::read_int();
        },
        testing::ExitedWithCode(1),
        "^" + name + ": invalid input 'x': expected an integer\n" + write_error + "$");
}

TEST(WriteErrors, AWrittenOutputEndsAsUsual)
{
    // The counterpart to the test above: when the writes succeed, the check at exit leaves the
    // status 0 alone and prints nothing.
    EXPECT_EXIT(
        {
            send_standard_output_to("/dev/null");
            std::printf("a result\n");
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "^$");
}

TEST(Messages, EachNamesTheProgramAndOnlyFailuresEndIt)
{
    // Both messages appear and exit(0) is reached, so warn returns to its caller and doesn't
    // affect the status.
    EXPECT_EXIT(
        {
            console::warn("first");
            console::warn("second");
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        literally(name + ": first\n" + name + ": second\n"));
    EXPECT_EXIT(console::fail("evenno.txt and oddno.txt are the same file"),
                testing::ExitedWithCode(1),
                literally(name + ": evenno.txt and oddno.txt are the same file\n"));
    // The file's reason survives the flush of a standard output that fails, whose write error
    // comes at exit.
    EXPECT_EXIT(
        {
            send_standard_output_to("/dev/full");
            std::printf("a pending prompt");
            if (std::fopen("/nonexistent/evenno.txt", "w") == nullptr) {
                // The message names the file as given here, not the path that was opened. The open
                // fails with ENOENT because the directory doesn't exist, and this reason must be
                // kept from before the flush, which fails with ENOSPC.
                console::file_failed("evenno.txt");
            }
        },
        testing::ExitedWithCode(1),
        literally(name + ": evenno.txt: No such file or directory\n" + name +
                  ": write error: No space left on device\n"));
}

TEST(SameFile, TellsTwoNamesOfOneFileFromTwoFiles)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "same-file-XXXXXX").string();
    // mkdtemp writes the name it has chosen over the six X's, so pattern has to be a modifiable
    // string, and holds the real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path directory = pattern;
    // The link may be made before its target exists. "one.txt" is taken relative to the directory
    // of the link, so it leads to the file that the next line creates.
    std::filesystem::create_symlink("one.txt", directory / "link.txt");
    std::FILE* one = std::fopen((directory / "one.txt").c_str(), "w");
    std::FILE* link = std::fopen((directory / "link.txt").c_str(), "w");
    // Unlike the symbolic link, a hard link needs an existing file, so this must come after the
    // first fopen.
    std::filesystem::create_hard_link(directory / "one.txt", directory / "hard.txt");
    std::FILE* hard = std::fopen((directory / "hard.txt").c_str(), "w");
    std::FILE* other = std::fopen((directory / "other.txt").c_str(), "w");
    ASSERT_TRUE(one != nullptr && link != nullptr && hard != nullptr && other != nullptr);
    EXPECT_TRUE(console::same_file(one, link));
    EXPECT_TRUE(console::same_file(hard, one));
    EXPECT_FALSE(console::same_file(one, other));
    for (std::FILE* file : {one, link, hard, other}) {
        std::fclose(file);
    }
    std::filesystem::remove_all(directory);
}

// The test below runs the test executable again with some standard streams closed; this
// variable names them, and the executable then checks what it finds in their place.
constexpr const char* closed_streams = "CONSOLE_TESTS_CLOSED_STREAMS";

bool holds_the_null_device(int descriptor, int mode)
{
    struct stat seen {};
    struct stat null {};
    // A descriptor carries no name, so the device numbers are compared, and these mean something
    // only for device files, hence S_ISCHR. fstat fails if the descriptor is closed. O_ACCMODE
    // masks out the other flags, so that only the direction of access is compared.
    return ::fstat(descriptor, &seen) == 0 && ::stat("/dev/null", &null) == 0 &&
           S_ISCHR(seen.st_mode) && seen.st_rdev == null.st_rdev &&
           (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == mode;
}

TEST(StandardStreams, AClosedOneIsTheNullDeviceBeforeMainRuns)
{
    // The same test plays two parts. With the variable set it is the restarted executable, which
    // checks and exits; without this branch it would go on to start itself again and again.
    if (const char* closed = std::getenv(closed_streams); closed != nullptr) {
        // The executable started with these closed: their numbers must hold /dev/null, open
        // for writing only in place of standard input and for reading only in place of an
        // output, so that using them fails.
        for (const char* each = closed; *each != '\0'; ++each) {
            const int descriptor = *each - '0';
            const int mode = descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY;
            if (!holds_the_null_device(descriptor, mode)) {
                // The statuses 10, 11 and 12 name the stream that failed; the message in the
                // parent explains them.
                std::_Exit(10 + descriptor);
            }
        }
        std::_Exit(0);
    }
    // Each digit is the number of a descriptor to close, so "012" closes all three standard
    // streams.
    for (const std::string closed : {"0", "1", "2", "012"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The variable is set only in the child, so the parent keeps to its own part through all
        // four rounds.
        if (child == 0) {
            ::setenv(closed_streams, closed.c_str(), 1);
            // What the test executable prints there is of no interest.
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::close(quiet);
            // The closing comes after /dev/null has been opened, because open takes the lowest
            // free number and would otherwise fill the gap that the test needs. The descriptors
            // stay closed across execl, and the filter makes the restarted executable run this
            // test alone.
            for (const char each : closed) {
                ::close(each - '0');
            }
            ::execl("/proc/self/exe",
                    "console_tests",
                    "--gtest_filter=StandardStreams.AClosedOneIsTheNullDeviceBeforeMainRuns",
                    static_cast<char*>(nullptr));
            // Reached only if execl fails; 127 keeps that apart from the statuses of the checks.
            std::_Exit(127);
        }
        int status = 0;
        // Waiting for this very child leaves no process behind and gives the status that the next
        // two checks take apart.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "closed: " << closed;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "closed: " << closed << " (10 + the descriptor "
                                          << "that does not hold /dev/null as it should)";
    }
}

} // namespace
