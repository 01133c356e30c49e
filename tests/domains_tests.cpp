// Where the drawn rows' answers come from: the generator and its mapping to ranges, the same
// everywhere; each kind of answer within its domain, its edges and its relations drawn with a
// fair chance; and a domain for every program that reads answers, none for one with fixed data.
#include "tables/domains.hpp"
#include "tables/registry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <sstream>

namespace {

// The answers typed, split at white space.
std::vector<std::string> words_of(const std::string& input)
{
    // Spaces and newlines count alike here, so a test that cares how answers are laid out in lines
    // must look at the input itself. An empty input gives no words.
    std::istringstream typed(input);
    std::vector<std::string> words;
    for (std::string word; typed >> word;) {
        words.push_back(word);
    }
    return words;
}

std::int64_t number(const std::string& word)
{
    std::int64_t value = 0;
    const auto [end, failed] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number that fits 64 bits: "12x" stops early and "1.5" stops at the
    // point, and both fail. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(failed == std::errc() && end == word.data() + word.size()) << word;
    return value;
}

// The numbers of many inputs drawn from the domain, each input's in a row.
std::vector<std::vector<std::int64_t>> drawn_numbers(const tables::domain& answers,
                                                     unsigned count = 2000)
{
    // The seed and the program name are fixed, so a test sees the same inputs on each run and its
    // bounds on how often something is drawn cannot pass one time and fail the next. It suits
    // domains of integers only, as number() refuses other words.
    std::vector<std::vector<std::int64_t>> all;
    for (unsigned index = 1; index <= count; ++index) {
        std::vector<std::int64_t> numbers;
        for (const std::string& word : words_of(tables::drawn_input(answers, 5, "tests", index))) {
            numbers.push_back(number(word));
        }
        all.push_back(std::move(numbers));
    }
    return all;
}

TEST(Generator, is_splitmix64)
{
    // The first outputs of splitmix64 from the state 0, as its authors publish them.
    tables::generator random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafU);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4U);
    EXPECT_EQ(random.next(), 0x06c45d188009454fU);
}

// Both ends belong to the range of between, so -2 to 2 gives five values, and a thousand draws
// must show them all. The bound of below is left out of its range: below(1) can only give 0.
TEST(Generator, maps_to_ranges_with_their_ends)
{
    tables::generator random(1);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t drawn = random.between(-2, 2);
        ASSERT_GE(drawn, -2);
        ASSERT_LE(drawn, 2);
        seen.insert(drawn);
        ASSERT_EQ(random.below(1), 0U);
    }
    EXPECT_EQ(seen.size(), 5U);
    // The whole range of 64 bits has no span that fits them: any value is in it.
    const auto lowest = std::numeric_limits<std::int64_t>::min();
    // The count of values from lowest to highest is 2 to the power of 64, which wraps to 0 in an
    // unsigned 64-bit number. This range therefore needs care of its own, and two draws in a row
    // must still differ.
    const auto highest = std::numeric_limits<std::int64_t>::max();
    EXPECT_NE(random.between(lowest, highest), random.between(lowest, highest));
}

// What an input looks like, pinned: a change of the generator, of its mapping or of how answers
// are typed changes every drawn row of every check, and with them what a seed repeats.
TEST(DrawnInput, is_the_same_for_the_same_seed_program_and_row)
{
    static constexpr tables::answer count = {.lowest = 0, .highest = 3, .counts = true};
    static constexpr tables::answer real = {
        .kind = tables::answer_kind::real, .lowest = -10, .highest = 10, .decimals = 2};
    static constexpr tables::answer word = {
        .kind = tables::answer_kind::word, .lowest = 1, .highest = 6, .alphabet = "ab"};
    static constexpr tables::read reads[] = {{.value = tables::any_integer},
                                             {.value = count},
                                             {.value = real, .counted = true},
                                             {.value = word}};
    const tables::domain answers = {.reads = reads};
    // The seed, the program and the row number alone decide an input. The first check repeats all
    // three; the next ones change the row, the program and the seed in turn, and each change must
    // give another input.
    EXPECT_EQ(tables::drawn_input(answers, 7, "sum_of_three", 1),
              tables::drawn_input(answers, 7, "sum_of_three", 1));
    EXPECT_NE(tables::drawn_input(answers, 7, "sum_of_three", 1),
              tables::drawn_input(answers, 7, "sum_of_three", 2));
    EXPECT_NE(tables::drawn_input(answers, 7, "sum_of_three", 1),
              tables::drawn_input(answers, 7, "sign_of_number", 1));
    EXPECT_NE(tables::drawn_input(answers, 7, "sum_of_three", 1),
              tables::drawn_input(answers, 8, "sum_of_three", 1));
    // Row 1 draws 53, then a count of 0, so no reals follow and the word bbbba comes next. Row 2
    // draws a count of 2, so the reals -10 and -9 stand before the word b. Whole reals are typed
    // without a point, and answers may be parted by spaces or newlines.
    EXPECT_EQ(tables::drawn_input(answers, 7, "sum_of_three", 1), "53\n0\nbbbba\n");
    EXPECT_EQ(tables::drawn_input(answers, 7, "sum_of_three", 2), "-2136474015 2 -10 -9\nb\n");
}

TEST(DrawnInput, keeps_an_integer_within_its_range_and_draws_every_value)
{
    // Nine values lie from -3 to 5. With 2000 inputs, one of them missing means that the mapping
    // cannot reach it, not bad luck.
    static constexpr tables::read reads[] = {{.value = {.lowest = -3, .highest = 5}}};
    std::set<std::int64_t> seen;
    for (const std::vector<std::int64_t>& numbers : drawn_numbers({.reads = reads})) {
        ASSERT_EQ(numbers.size(), 1U);
        ASSERT_GE(numbers[0], -3);
        ASSERT_LE(numbers[0], 5);
        seen.insert(numbers[0]);
    }
    EXPECT_EQ(seen.size(), 9U);
}

TEST(DrawnInput, draws_the_edges_of_the_integers_and_their_often_values)
{
    // Only 153 is named as an often value, yet its neighbours 152 and 154 are expected below as
    // well: a program's comparison that is off by one shows next to the value, not at it.
    static constexpr std::int64_t often[] = {153};
    static constexpr tables::read reads[] = {{.value = {.often = often}}};
    std::map<std::int64_t, int> seen;
    const auto all = drawn_numbers({.reads = reads});
    for (const std::vector<std::int64_t>& numbers : all) {
        ++seen[numbers.at(0)];
    }
    for (const std::int64_t edge : {tables::most_negative,
                                    tables::largest,
                                    std::int64_t{0},
                                    std::int64_t{1},
                                    std::int64_t{-1},
                                    std::int64_t{152},
                                    std::int64_t{153},
                                    std::int64_t{154}}) {
        // Ten of 2000 is far more than even draws over so wide a range would give one value, so
        // the edges must be favoured on purpose. An edge never drawn counts as 0 here and fails.
        EXPECT_GE(seen[edge], 10) << edge;
    }
    // And far more than the edges.
    EXPECT_GT(seen.size(), all.size() / 2);
}

// Two divisions have no quotient: by 0, and the most negative integer by -1, whose result is one
// more than the largest integer. The second depends on the answer before the divisor, so the
// divisor cannot be drawn on its own.
TEST(DrawnInput, never_draws_a_division_without_a_quotient)
{
    static constexpr std::int64_t most_negative[] = {tables::most_negative};
    static constexpr tables::read reads[] = {{.value = {.often = most_negative}},
                                             {.value = tables::any_divisor}};
    // Counts how often the first answer is the most negative one. Without the bound on it at the
    // end, the check against -1 could pass without having been reached.
    int after_the_most_negative = 0;
    for (const std::vector<std::int64_t>& numbers : drawn_numbers({.reads = reads}, 5000)) {
        ASSERT_NE(numbers.at(1), 0);
        if (numbers[0] == tables::most_negative) {
            ++after_the_most_negative;
            ASSERT_NE(numbers[1], -1);
        }
    }
    EXPECT_GT(after_the_most_negative, 100);
}

TEST(DrawnInput, relates_answers_to_those_before_them)
{
    // The three numbers of an input are n[0] and n[1], both drawn from the answer small, and n[2],
    // drawn from last. A case gives the last answer and the relation that must often hold.
    struct relating {
        tables::answer last;
        bool (*holds)(const std::vector<std::int64_t>& numbers);
    };
    const relating cases[] = {
        {{.related = tables::relation::repeats, .group = 1},
         [](const std::vector<std::int64_t>& n) { return n[2] == n[0] || n[2] == n[1]; }},
        {{.related = tables::relation::completes, .target = 180, .group = 1},
         [](const std::vector<std::int64_t>& n) { return n[0] + n[1] + n[2] == 180; }},
        {{.related = tables::relation::multiple, .target = 55},
         [](const std::vector<std::int64_t>& n) { return n[2] % 55 == 0 && n[2] != 0; }},
        {{.related = tables::relation::mirrored},
         [](const std::vector<std::int64_t>& n) {
             // A single digit reads the same both ways by itself, so only numbers from 10 on
             // count, such as 121.
             const std::string digits = std::to_string(n[2]);
             return n[2] > 9 && std::equal(digits.begin(), digits.end(), digits.rbegin());
         }},
        {{.related = tables::relation::zero_discriminant, .group = 1},
         [](const std::vector<std::int64_t>& n) {
             // With the numbers as a, b and c, this is b * b == 4 * a * c, as for 1, 2 and 1: 4 ==
             // 4. Zeros for a or b are not counted, since they could meet it trivially.
             return n[0] != 0 && n[1] != 0 && n[1] * n[1] == 4 * n[0] * n[2];
         }},
    };
    for (const relating& each : cases) {
        // The wide range is allowed but 1 to 5 is usual, which keeps the first two answers small
        // enough for a third to relate to them. The shared group number marks the answers that a
        // relation may look back to.
        const tables::answer small = {
            .lowest = -20, .highest = 20, .usually_lowest = 1, .usually_highest = 5, .group = 1};
        const tables::read reads[] = {{.value = small}, {.value = small}, {.value = each.last}};
        const auto all = drawn_numbers({.reads = reads});
        const auto related = std::count_if(all.begin(), all.end(), each.holds);
        // More than 100 of 2000 inputs must hold the relation. Chance alone falls short of that:
        // even draws would give a multiple of 55 about 36 times.
        EXPECT_GT(related, static_cast<long>(all.size()) / 20)
            << "relation " << static_cast<int>(each.last.related);
    }
}

TEST(DrawnInput, reads_as_many_answers_as_the_count_says)
{
    // One value fewer than the count is read: a count of 4 brings three values and five numbers in
    // all, while counts of -2 to 1 bring none and leave two. The closing 7 lies outside 10 to 20,
    // so a value too many or too few would show in its place.
    static constexpr tables::answer count = {.lowest = -2, .highest = 4, .counts = true};
    static constexpr tables::answer value = {.lowest = 10, .highest = 20};
    static constexpr tables::read reads[] = {{.value = count},
                                             {.value = value, .counted = true, .fewer = 1},
                                             {.value = {.lowest = 7, .highest = 7}}};
    for (const std::vector<std::int64_t>& numbers : drawn_numbers({.reads = reads}, 500)) {
        const std::int64_t counted = std::max<std::int64_t>(0, numbers.at(0) - 1);
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(counted) + 2);
        EXPECT_EQ(numbers.back(), 7);
    }
}

TEST(DrawnInput, types_reals_as_plain_decimals_within_their_digits)
{
    static constexpr tables::read reads[] = {{.value = {.kind = tables::answer_kind::real,
                                                        .lowest = -100'000,
                                                        .highest = 10'000'000,
                                                        .decimals = 2}}};
    std::set<std::size_t> decimals;
    for (unsigned index = 1; index <= 2000; ++index) {
        const std::string typed = words_of(tables::drawn_input({.reads = reads}, 3, "t", index))[0];
        // Neither an exponent nor a plus sign may appear, however large or small the value.
        ASSERT_EQ(typed.find_first_not_of("-0123456789."), std::string::npos) << typed;
        const std::size_t point = typed.find('.');
        decimals.insert(point == std::string::npos ? 0 : typed.size() - point - 1);
        const double value = std::stod(typed);
        ASSERT_GE(value, -100'000);
        ASSERT_LE(value, 10'000'000);
        // Seven significant digits at most, trailing zeros of a whole number aside.
        std::string kept = typed;
        kept.erase(std::remove(kept.begin(), kept.end(), '-'), kept.end());
        kept.erase(std::remove(kept.begin(), kept.end(), '.'), kept.end());
        // What is left are the significant digits: "-1234.50" becomes "123450" and then "12345",
        // and "0.05" becomes "5". For a plain "0" nothing but zeros is found, so the whole string
        // goes and the count is 0.
        kept.erase(0, kept.find_first_not_of('0'));
        kept.erase(kept.find_last_not_of('0') + 1);
        EXPECT_LE(kept.size(), 7U) << typed;
    }
    // All three lengths must turn up: two decimals are the most allowed, not a fixed number.
    EXPECT_EQ(decimals, (std::set<std::size_t>{0, 1, 2}));
}

TEST(DrawnInput, keeps_words_and_lines_within_their_fields)
{
    static constexpr tables::answer word = {.kind = tables::answer_kind::word,
                                            .lowest = 1,
                                            .highest = 99,
                                            .alphabet = "0123456789abcdef",
                                            .stray = true};
    static constexpr tables::answer line = {.kind = tables::answer_kind::line,
                                            .lowest = 0,
                                            .highest = 98,
                                            .related = tables::relation::mirrored,
                                            .alphabet = tables::printable};
    static constexpr tables::read reads[] = {{.value = word}, {.value = line}};
    int strays = 0;
    int mirrored = 0;
    for (unsigned index = 1; index <= 1000; ++index) {
        // With one answer a line, the first newline ends the word and the second ends the line, so
        // the two can be told apart even when the line holds spaces or is empty.
        const std::string typed =
            tables::drawn_input({.reads = reads, .one_answer_a_line = true}, 9, "t", index);
        const std::size_t first_end = typed.find('\n');
        ASSERT_EQ(typed.back(), '\n');
        ASSERT_EQ(typed.find('\n', first_end + 1), typed.size() - 1) << "lines inside a line";
        const std::string drawn_word = typed.substr(0, first_end);
        // The 2 stands for the two newlines. For "ab\n\n" the size is 4 and first_end is 2, which
        // leaves a length of 0: an empty line, which the domain allows.
        const std::string drawn_line = typed.substr(first_end + 1, typed.size() - first_end - 2);
        ASSERT_GE(drawn_word.size(), 1U);
        ASSERT_LE(drawn_word.size(), 99U);
        ASSERT_LE(drawn_line.size(), 98U);
        const auto outside = std::count_if(drawn_word.begin(), drawn_word.end(), [](char c) {
            return std::string_view("0123456789abcdef").find(c) == std::string_view::npos;
        });
        ASSERT_LE(outside, 1) << drawn_word;
        // A stray character may be outside the alphabet but never white space, which would split
        // the word in two for a program that reads it.
        ASSERT_EQ(drawn_word.find_first_of(" \t\n"), std::string::npos);
        strays += outside == 1 ? 1 : 0;
        // Lines of no or one character are mirrored by themselves and would raise the count
        // without showing that the relation was drawn.
        mirrored += drawn_line.size() > 1 &&
                    std::equal(drawn_line.begin(), drawn_line.end(), drawn_line.rbegin());
    }
    EXPECT_GT(strays, 300);
    EXPECT_GT(mirrored, 300);
}

TEST(DrawnInput, leaves_a_menu_by_its_exit_after_a_few_entries)
{
    // The answers of entry 1 start at 100, so none of them can be mistaken for a choice, an exit
    // or one of the others.
    static constexpr tables::read two[] = {{.value = {.lowest = 100, .highest = 200}},
                                           {.value = {.lowest = 100, .highest = 200}}};
    static constexpr tables::entry entries[] = {{1, two}, {2}};
    static constexpr std::int64_t others[] = {0, 9};
    const tables::domain menu = {
        .entries = entries, .others = others, .exit = 3, .most_entries = 4};
    std::set<std::int64_t> chosen;
    for (const std::vector<std::int64_t>& numbers : drawn_numbers(menu, 500)) {
        ASSERT_EQ(numbers.back(), 3);
        std::size_t at = 0;
        int rounds = 0;
        for (; at + 1 < numbers.size(); ++rounds) {
            chosen.insert(numbers[at]);
            // Entry 1 is followed by its two answers, the other choices by none. In 1 150 120 9 3,
            // the walk goes from 0 to 3 to 4 and stops at the exit after two rounds.
            at += numbers[at] == 1 ? 3 : 1;
        }
        // The walk must land exactly on the exit; an entry short of an answer would step past it.
        ASSERT_EQ(at + 1, numbers.size());
        ASSERT_GE(rounds, 1);
        ASSERT_LE(rounds, 4);
    }
    // An exit drawn before the end would add 3 to this set and fail here.
    EXPECT_EQ(chosen, (std::set<std::int64_t>{0, 1, 2, 9}));
    // A menu without an exit runs one entry.
    const tables::domain once = {.entries = entries};
    for (const std::vector<std::int64_t>& numbers : drawn_numbers(once, 100)) {
        ASSERT_EQ(numbers.size(), numbers.at(0) == 1 ? 3U : 1U);
    }
}

// Every program whose table has a required row that types anything draws, and no other: a
// program with fixed data draws nothing.
TEST(Domains, are_those_of_the_programs_that_read_answers)
{
    // A program may have many rows, and a single required one with input is enough to count it as
    // reading.
    std::set<std::string> reading;
    for (const tables::table& each : tables::all_tables()) {
        for (const tables::row& row : each.rows) {
            if (row.kind.is_required() && !row.input().empty()) {
                reading.insert(row.program);
            }
        }
    }
    std::set<std::string> drawing;
    for (const std::string_view program : tables::drawing_programs()) {
        drawing.insert(std::string(program));
    }
    // Compared as sets, this fails both ways: for a program that reads answers but has no domain,
    // and for a domain whose program types nothing.
    EXPECT_EQ(drawing, reading);
    // The two sets could shrink together, as when a table is no longer registered, and still be
    // equal. The fixed count catches that, and has to change whenever a program that reads answers
    // is added or removed.
    EXPECT_EQ(drawing.size(), 45U);
}

} // namespace
