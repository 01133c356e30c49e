// Where a program's answers may be drawn from: for each program that reads answers, the answers
// that its description fixes the results of, as data beside its rows. A check draws fresh inputs
// from them at every run (drawn_input), and our own build says what the program must print for
// each. Nothing here reaches a case that a description leaves open (the end of the input, an
// answer not of the expected form, a division by 0 where it is open) or a case that we mended.
//
// A drawn input is the same on every machine for the same seed: the generator and its mapping to
// ranges are written out here, not taken from the standard library's distributions, whose
// results differ between implementations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

inline constexpr std::int64_t most_negative = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();

// How a program reads an answer, and so what a drawn one holds.
enum class answer_kind {
    integer,      // "%d": the range of a 32-bit integer at most
    long_integer, // "%ld": the range of a 64-bit integer at most
    real,         // "%f": a decimal number, at most 7 significant digits, no exponent
    character,    // "%c": one byte, white space included
    word,         // "%s": characters of the alphabet, none of them white space
    line,         // a whole line, typed with its newline
};

// How an answer is often drawn from the answers before it in the same input, so that the
// cases that a uniform draw almost never meets come up too: equal sides, angles that make 180,
// a number found in the array.
enum class relation {
    none,
    repeats,           // an earlier answer of the same group
    completes,         // what brings the earlier answers of its group and itself to target
    multiple,          // a multiple of target
    mirrored,          // digits (or, for a line, characters) that read the same backwards
    zero_discriminant, // the c for which b·b - 4·a·c is 0, a and b the two answers before it
};

// One answer of a program. Its range is lowest to highest: values for numbers (whole units for a
// real), the count of characters for words and lines.
struct answer {
    answer_kind kind = answer_kind::integer;
    std::int64_t lowest = most_negative;
    std::int64_t highest = largest;
    // Where a value lies half of the time, where the cases of interest crowd: realistic marks,
    // sides that may make a triangle. None where usually_lowest is above usually_highest.
    std::int64_t usually_lowest = 0;
    std::int64_t usually_highest = -1;
    // A real's digits after the point, at most.
    int decimals = 0;
    // Values that deserve a fair chance of their own besides the edges of the range (lowest,
    // highest, 0 and ±1): a bound of the program's, the values of its fixed array. Each is
    // drawn itself, or one unit either side of it. For a character, the bytes.
    std::span<const std::int64_t> often = {};
    relation related = relation::none;
    std::int64_t target = 0;
    int group = 0; // the answers that a relation looks back at
    // A divisor of the answer before it: never 0, and never -1 after the most negative integer,
    // where the quotient does not exist.
    bool divisor = false;
    bool nonzero = false;
    // The characters of a character, word or line.
    std::string_view alphabet = {};
    // A word: often one character in it that is not of the alphabet, at a place of its own.
    bool stray = false;
    // An integer that says how many times the counted reads after it come.
    bool counts = false;
};

// An answer as a program reads it: once, a fixed number of times, or as many times as the
// latest answer that counts says, less fewer (none for a count of fewer or less).
struct read {
    answer value;
    int times = 1;
    bool counted = false;
    int fewer = 0;
};

// An entry of a menu: its choice, and what it reads next.
struct entry {
    std::int64_t choice;
    std::span<const read> reads = {};
};

// A program's answers: a sequence of reads, or a menu. A menu with an exit entry is chosen from
// up to most_entries times and then left by its exit; a menu without one runs one entry and
// ends. A choice among others does nothing (and so ends a menu without an exit).
struct domain {
    std::span<const read> reads = {};
    std::span<const entry> entries = {};
    std::span<const std::int64_t> others = {};
    std::optional<std::int64_t> exit = std::nullopt;
    int most_entries = 1;
    // Each answer ends its line: the program reads lines, or discards the rest of a line.
    // Otherwise the answers stand on one line or on several.
    bool one_answer_a_line = false;
};

// Printable ASCII, the space included, and the tab: what a drawn line is made of.
inline constexpr std::string_view printable =
    "\t "
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
    "{|}~";

// Every byte but NUL: what "%c" may read as a character.
inline constexpr std::array<char, 255> bytes_but_nul = [] {
    std::array<char, 255> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i + 1);
    }
    return bytes;
}();
inline constexpr std::string_view every_byte(bytes_but_nul.data(), bytes_but_nul.size());

// Any 32-bit integer.
inline constexpr answer any_integer = {};
// Any 32-bit integer that divides the answer before it.
inline constexpr answer any_divisor = {.divisor = true};
// Any 64-bit integer.
inline constexpr answer any_long_integer = {.kind = answer_kind::long_integer,
                                            .lowest = std::numeric_limits<std::int64_t>::min(),
                                            .highest = std::numeric_limits<std::int64_t>::max()};

// The same answer count times, in a row.
constexpr read times(const answer& value, int count)
{
    return {.value = value, .times = count};
}

// A fixed-length sequence of reads made of a shorter one repeated: the five records of a
// table, each of six fields.
template <std::size_t count, std::size_t length>
constexpr std::array<read, count * length> repeated(const std::array<read, length>& reads)
{
    std::array<read, count * length> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = reads[i % length];
    }
    return all;
}

// Sequences of reads one after the other: the records of a table, then the id searched for.
template <std::size_t... lengths>
constexpr std::array<read, (lengths + ...)> joined(const std::array<read, lengths>&... parts)
{
    std::array<read, (lengths + ...)> all{};
    std::size_t next = 0;
    for (const std::span<const read> part : {std::span<const read>(parts)...}) {
        for (const read& each : part) {
            all[next++] = each;
        }
    }
    return all;
}

// Registers where a program's answers are drawn from; a table's file holds a constant of this
// type beside its rows, for each program that reads answers:
//   const tables::drawn_from sum_of_three_domain("sum_of_three", {.reads = three_integers});
class drawn_from {
public:
    drawn_from(std::string_view program, const domain& answers);
};

// The domain of that program, or nullptr for a program that draws nothing (one with fixed
// data). A domain of a program that is not in the list of programs, or two of one program, is
// an error (std::logic_error) here.
const domain* domain_of(std::string_view program);
// The programs that draw, in name order.
std::vector<std::string_view> drawing_programs();

// A 64-bit generator, splitmix64, and its mapping to ranges: the same numbers from the same
// seed everywhere.
class generator {
public:
    explicit generator(std::uint64_t seed)
        : state(seed)
    {
    }

    std::uint64_t next();
    // A number from 0 to bound - 1; bound is more than 0.
    std::uint64_t below(std::uint64_t bound);
    // A number from lowest to highest, both included.
    std::int64_t between(std::int64_t lowest, std::int64_t highest);
    // True one time in n.
    bool one_in(std::uint64_t n) { return below(n) == 0; }

private:
    std::uint64_t state;
};

// The input typed at once for drawn row number index (from 1) of the program, from the seed of
// the check: the same for the same three everywhere, whatever else the check draws.
std::string drawn_input(const domain& answers, std::uint64_t seed, std::string_view program,
                        unsigned index);

} // namespace tables
