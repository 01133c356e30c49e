// The console library against the C library's own conversions: for every answer of the
// expected form, the value read and what stays in the input; then the end of input, malformed
// and out-of-range answers, the policy of the program-wide reads, and when standard output is
// flushed.
#include "console/console.hpp"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A descriptor from which exactly text can be read.
int descriptor_holding(const std::string& text)
{
    const int descriptor = ::memfd_create("typed", 0);
    if (descriptor < 0 ||
        ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::lseek(descriptor, 0, SEEK_SET) != 0) {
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
    typed(const typed&) = delete;
    typed& operator=(const typed&) = delete;

    console::input& operator*() { return in; }
    console::input* operator->() { return &in; }

    // Everything the reads so far have left.
    std::string rest()
    {
        std::string left;
        for (int c = in.get_char(); c != EOF; c = in.get_char()) {
            left.push_back(static_cast<char>(c));
        }
        return left;
    }

private:
    int descriptor;
    console::input in;
};

// What the C library's scanf gives for text: the value and the characters used.
template <typename Value>
std::pair<Value, std::string> scanned(const std::string& text, const char* format)
{
    Value value{};
    int used = -1;
    const std::string with_count = std::string(format) + "%n";
    EXPECT_EQ(std::sscanf(text.c_str(), with_count.c_str(), &value, &used), 1) << text;
    return {value, used < 0 ? std::string() : text.substr(static_cast<std::size_t>(used))};
}

struct integer_case {
    std::string input;
    long value;
    std::string rest;
};

TEST(ReadInt, TakesTheNumberAndLeavesTheRest)
{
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
        const auto [value, rest] = scanned<int>(row.input, "%d");
        EXPECT_EQ(value, row.value) << "scanf reads " << row.input << " otherwise";
        EXPECT_EQ(rest, row.rest) << "scanf leaves otherwise of " << row.input;
    }
}

TEST(ReadLong, TakesTheNumberAndLeavesTheRest)
{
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
    std::size_t capacity;
    std::string word;
    std::string rest;
    bool cut_short = false;
};

TEST(ReadWord, TakesOneWordWithinTheField)
{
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
        std::vector<char> field(row.capacity, '#');
        const console::text_read word = in->read_word(field);
        EXPECT_EQ(std::string(field.data()), row.word) << row.input;
        EXPECT_EQ(word.length, row.word.size()) << row.input;
        EXPECT_EQ(word.cut_short, row.cut_short) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;

        const std::string format = "%" + std::to_string(row.capacity - 1) + "s%n";
        std::vector<char> scanned_field(row.capacity, '#');
        int used = -1;
        ASSERT_EQ(std::sscanf(row.input.c_str(), format.c_str(), scanned_field.data(), &used), 1);
        EXPECT_EQ(std::string(scanned_field.data()), row.word) << "scanf reads " << row.input;
        EXPECT_EQ(row.input.substr(static_cast<std::size_t>(used)), row.rest) << row.input;
    }
}

TEST(ReadChar, TakesTheVeryNextByte)
{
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
    std::string stored;
    std::string rest;
    bool cut_short;
};

TEST(ReadLine, KeepsTheNewlineWhenItFits)
{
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
        ASSERT_NE(stream, nullptr);
        std::vector<char> fgets_field(row.capacity, '#');
        ASSERT_NE(std::fgets(fgets_field.data(), static_cast<int>(row.capacity), stream), nullptr);
        EXPECT_EQ(std::string(fgets_field.data()), row.stored) << "fgets reads " << row.input;
        EXPECT_EQ(std::ftell(stream), static_cast<long>(row.input.size() - row.rest.size()));
        std::fclose(stream);
    }
}

TEST(ReadLineWithoutNewline, ReadsTheNewlineButDoesNotStoreIt)
{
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
    typed in(input);
    EXPECT_EQ(in->read_int(), 12345);
    EXPECT_EQ(in.rest(), " end");
}

TEST(EndOfInput, EveryReadButGetCharThrowsIt)
{
    for (const std::string input : {"", " \n\t \n"}) {
        std::vector<char> field(10);
        const bool white = !input.empty();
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

struct malformed_case {
    std::string input;
    std::string rest; // what is left once the rest of the line has been discarded
};

TEST(Malformed, AnswersAreRejectedAndTheirLineDiscarded)
{
    const std::vector<malformed_case> not_integers = {
        {"abc def\nnext", "next"},
        {"-\n5", "5"},
        {"+ 5\n", ""},
        {"+-3\nx", "x"},
        {".5\n7", "7"},
        {"2147483648\n1", "1"},
        {"-2147483649 2\n3", "3"},
        {"99999999999999999999999", ""},
    };
    for (const auto& row : not_integers) {
        typed in(row.input);
        EXPECT_THROW(in->read_int(), console::invalid_answer) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
    }

    const std::vector<malformed_case> not_longs = {
        {"9223372036854775808\nx", "x"}, {"-9223372036854775809", ""}, {"x1\n2", "2"}};
    for (const auto& row : not_longs) {
        typed in(row.input);
        EXPECT_THROW(in->read_long(), console::invalid_answer) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
    }

    const std::vector<malformed_case> not_reals = {
        {"abc\n1", "1"},
        {".\n", ""},
        {"-\n", ""},
        {"+.e5\n2", "2"},
        {"inf\n", ""},
        {"nan 3\n4", "4"},
        {"1e39\n5", "5"},
        {"-3.5e38\n", ""},
    };
    for (const auto& row : not_reals) {
        typed in(row.input);
        EXPECT_THROW(in->read_real(), console::invalid_answer) << row.input;
        EXPECT_EQ(in.rest(), row.rest) << row.input;
    }
}

// The program-wide reads work on standard input: each of these runs in a child process of its
// own, with standard input holding the given text.
void type_into_standard_input(const std::string& text)
{
    const int descriptor = descriptor_holding(text);
    ::dup2(descriptor, STDIN_FILENO);
    ::close(descriptor);
}

TEST(Policy, EndOfInputEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(
        {
            type_into_standard_input("  \n");
            console::read_int();
            std::fprintf(stderr, "went on after the end of input");
        },
        testing::ExitedWithCode(0),
        "^$");
}

TEST(Policy, AMalformedAnswerEndsTheProgramWithStatusOneAndAMessage)
{
    const std::string name = program_invocation_short_name;
    EXPECT_EXIT(
        {
            type_into_standard_input("12x\n");
            console::read_int();
            console::read_int();
        },
        testing::ExitedWithCode(1),
        "^" + name + ": invalid input: expected an integer\n$");
    EXPECT_EXIT(
        {
            type_into_standard_input("99999999999999999999\n");
            console::read_long();
        },
        testing::ExitedWithCode(1),
        "^" + name + ": invalid input: expected a long integer\n$");
    EXPECT_EXIT(
        {
            type_into_standard_input("1e40\n");
            console::read_real();
        },
        testing::ExitedWithCode(1),
        "^" + name + ": invalid input: expected a real number\n$");
}

TEST(Policy, AMenuProgramGetsExceptionsAndGoesOn)
{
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
        "invalid input: expected an integer\n$");
}

std::string contents(int descriptor)
{
    std::string text;
    char chunk[256];
    ssize_t got = 0;
    ::lseek(descriptor, 0, SEEK_SET);
    while ((got = ::read(descriptor, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

TEST(Flushing, StandardOutputIsFlushedOnlyWhenTheProgramMustWaitForInput)
{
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

void send_standard_output_to(const char* path)
{
    std::fflush(stdout);
    const int descriptor = ::open(path, O_WRONLY);
    ::dup2(descriptor, STDOUT_FILENO);
    ::close(descriptor);
}

TEST(WriteErrors, AnUnwritableStandardOutputEndsTheProgramWithStatusOne)
{
    const std::string name = program_invocation_short_name;
    const std::string write_error = name + ": write error: No space left on device\n";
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
        "^" + name + ": invalid input: expected an integer\n" + write_error + "$");
}

TEST(WriteErrors, AWrittenOutputEndsAsUsual)
{
    EXPECT_EXIT(
        {
            send_standard_output_to("/dev/null");
            std::printf("a result\n");
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "^$");
}

} // namespace
