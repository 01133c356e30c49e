/*
 * Collects the domains that drawn_from constants register and turns one of them into a random but
 * repeatable input text. drawn_input derives a seed from the check's seed, the program and the row
 * index, then passes one generator through the menu, if there is one, and the plain reads. The
 * drawing class appends each answer to the text and remembers earlier integers and the latest
 * count, because later answers may depend on them. The order of the random draws is therefore part
 * of the result: an added or moved draw changes the inputs that a seed gives.
 */
#include "domains.hpp"

#include "registry.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace tables {

namespace {

struct registered {
    std::string program;
    // A shallow copy: its spans still point at the arrays of the registering file, which must
    // outlive it.
    domain answers;
};

// A local static exists from the first call on, so constants in other files can register in
// whatever order those files are initialised.
std::vector<registered>& registrations()
{
    static std::vector<registered> all;
    return all;
}

// Every domain by its program, checked once, on the first call.
const std::map<std::string, domain, std::less<>>& all_domains()
{
    // Built from what is registered at the first call; a later registration would not be seen. If
    // a check throws, the map stays uninitialised and the next call tries again.
    static const std::map<std::string, domain, std::less<>> domains = [] {
        std::map<std::string, domain, std::less<>> made;
        for (const registered& each : registrations()) {
            if (find_program(each.program) == nullptr) {
                throw std::logic_error("a domain is given for " + each.program +
                                       ", which is no program");
            }
            if (!made.emplace(each.program, each.answers).second) {
                throw std::logic_error("the domain of " + each.program + " is given twice");
            }
        }
        return made;
    }();
    return domains;
}

// The finalizer of splitmix64: every bit of the result depends on every bit of z.
constexpr std::uint64_t mixed(std::uint64_t z)
{
    // Each step can be undone (an xor with a shifted copy, a product with an odd constant), so
    // different inputs never give the same result.
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9U;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebU;
    return z ^ (z >> 31U);
}

// FNV-1a of the name's bytes.
constexpr std::uint64_t hash_of(std::string_view name)
{
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between machines.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3U;
    }
    return hash;
}

// The generator's seed for one drawn row of one program.
constexpr std::uint64_t row_seed(std::uint64_t seed, std::string_view program, unsigned index)
{
    // Mixing after each part keeps neighbouring seeds and row numbers from starting the generator
    // at neighbouring states.
    std::uint64_t state = mixed(seed + 0x9e3779b97f4a7c15U);
    state = mixed(state ^ hash_of(program));
    return mixed(state ^ index);
}

// The exponent may be at most 18; 10 to the 19th does not fit in 64 signed bits.
constexpr std::int64_t power_of_ten(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// Counts without the sign: -120 goes 120, 12, 1 and has 3 digits, and 0 has 1. The magnitude is
// taken in unsigned arithmetic because the most negative value has no positive counterpart.
constexpr int digits_of(std::int64_t value)
{
    int digits = 1;
    for (std::uint64_t rest = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
         rest >= 10;
         rest /= 10) {
        ++digits;
    }
    return digits;
}

// A real of units hundredths (or tenths, ...: decimals digits after the point) as typed.
std::string real_text(std::int64_t units, int decimals)
{
    const bool negative = units < 0;
    const std::uint64_t size =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const auto scale = static_cast<std::uint64_t>(power_of_ten(decimals));
    // The sign is written apart from the quotient, which loses it for small values: -5 with 2
    // decimals is "-0" and then ".05".
    std::string text = (negative ? "-" : "") + std::to_string(size / scale);
    if (decimals > 0) {
        // The remainder is padded with zeros on the left to the full number of decimals, or 5
        // hundredths would read as 5 tenths.
        const std::string fraction = std::to_string(size % scale);
        text +=
            "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text;
}

// The printable characters other than the space that are not in the alphabet.
std::string strays_of(std::string_view alphabet)
{
    std::string strays;
    for (char c = '!'; c <= '~'; ++c) {
        if (alphabet.find(c) == std::string_view::npos) {
            strays += c;
        }
    }
    return strays;
}

// The drawing of one input: the answers typed so far, the numbers drawn so far by group, the
// latest count.
class drawing {
public:
    drawing(generator& random, bool one_answer_a_line)
        : random(random),
          one_answer_a_line(one_answer_a_line)
    {
    }

    void add(const read& each)
    {
        int count = each.times;
        if (each.counted) {
            // A latest count of 5 with fewer at 1 gives 4 answers; a negative difference gives
            // none.
            count = static_cast<int>(std::max<std::int64_t>(0, latest_count - each.fewer));
        }
        for (int i = 0; i < count; ++i) {
            add(each.value);
        }
    }

    void add(const answer& value)
    {
        // Characters and lines place their own separators, since they may themselves end with a
        // newline; the other kinds go through type().
        switch (value.kind) {
        case answer_kind::integer:
        case answer_kind::long_integer: type(std::to_string(number(value))); break;
        case answer_kind::real: type(real(value)); break;
        case answer_kind::character: character(value); break;
        case answer_kind::word: type(word(value)); break;
        case answer_kind::line: line(value); break;
        }
    }

    // A menu's choice.
    void choose(std::int64_t choice)
    {
        type(std::to_string(choice));
        // Group 0 hides the choice from the relations, but a divisor read next still sees it as
        // the answer before it.
        earlier.push_back({0, choice});
    }

    std::string typed_input()
    {
        // Ends the last line only if the last answer has not done so itself; clearing the flag
        // makes a second call return the same text.
        if (separator_due) {
            typed += '\n';
            separator_due = false;
        }
        return typed;
    }

private:
    struct drawn_number {
        int group;
        std::int64_t value;
    };

    // An answer typed after the one before it: on a line of its own, or at times on the same
    // line, after a space.
    void type(const std::string& text)
    {
        separate();
        typed += text;
        // The separator is only noted here and written when another answer follows, so the last
        // answer always gets a newline and never a space.
        separator_due = true;
    }

    void separate()
    {
        if (separator_due) {
            // A space is chosen one time in four, and no random number is spent when each answer
            // must have its own line.
            typed += one_answer_a_line || !random.one_in(4) ? '\n' : ' ';
            separator_due = false;
        }
    }

    // Returns the values in the order drawn, which zero_discriminant relies on; group 0 means no
    // group and gives an empty list.
    std::vector<std::int64_t> of_group(int group) const
    {
        std::vector<std::int64_t> values;
        for (const drawn_number& each : earlier) {
            if (each.group == group && group != 0) {
                values.push_back(each.value);
            }
        }
        return values;
    }

    // A value that the relation makes of the answers before it, where it makes one.
    std::optional<std::int64_t> related(const answer& value)
    {
        const std::vector<std::int64_t> group = of_group(value.group);
        switch (value.related) {
        case relation::none: return std::nullopt;
        case relation::repeats:
            if (group.empty()) {
                return std::nullopt;
            }
            // Picks by position, so a value that was drawn twice is twice as likely.
            return group[random.below(group.size())];
        // With target 180 and earlier answers 60 and 70 this gives 50. The range is not checked
        // here; number() does that.
        case relation::completes: {
            std::int64_t sum = 0;
            for (const std::int64_t each : group) {
                sum += each;
            }
            return value.target - sum;
        }
        case relation::multiple:
            // Draws the factor and then scales it, so target must not be 0. For 1 to 100 and
            // target 7 the factor is 0 to 14; the product 0 is below the range and number() turns
            // it down.
            return plain(value.lowest / value.target, value.highest / value.target, {}) *
                   value.target;
        case relation::mirrored: {
            // Fills both ends towards the middle: 4 digits with draws 1 and 2 give 1221. The first
            // digit of a longer number is not 0, or the number would lose digits and no longer
            // mirror. Ten digits can exceed 32 bits, which number() checks against the range.
            const int digits = 1 + static_cast<int>(random.below(10));
            std::string text(static_cast<std::size_t>(digits), '0');
            for (int i = 0; i < (digits + 1) / 2; ++i) {
                const char digit = static_cast<char>(
                    '0' + (i == 0 && digits > 1 ? 1 + random.below(9) : random.below(10)));
                text[static_cast<std::size_t>(i)] = digit;
                text[static_cast<std::size_t>(digits - 1 - i)] = digit;
            }
            return std::stoll(text);
        }
        // Takes the last two answers of the group as a and b. For a = 1 and b = 6, c is 36 / 4 =
        // 9; for a = 2 and b = 3, 9 is not divisible by 8, so there is no whole c and a plain
        // value is drawn instead.
        case relation::zero_discriminant: {
            if (group.size() < 2) {
                return std::nullopt;
            }
            const std::int64_t a = group[group.size() - 2];
            const std::int64_t b = group.back();
            if (a == 0 || (b * b) % (4 * a) != 0) {
                return std::nullopt;
            }
            return b * b / (4 * a);
        }
        }
        return std::nullopt;
    }

    // A value of the range: one of the often values (or one unit beside it), an edge, a small
    // number, a number of a random count of bits, or any.
    std::int64_t plain(std::int64_t lowest, std::int64_t highest,
                       std::span<const std::int64_t> often)
    {
        const auto within = [&](std::int64_t candidate) {
            return candidate >= lowest && candidate <= highest;
        };
        // Of 16 ways, 4 go to the often values, 2 to the edges, 2 to small numbers, 4 to a random
        // bit count and 4 to the whole range. A way that yields nothing within the range falls
        // through to the next, so without often values the edges get 6.
        const std::uint64_t way = random.below(16);
        if (way < 4 && !often.empty()) {
            const std::int64_t near = often[random.below(often.size())];
            const std::uint64_t side = random.below(4);
            // An often value of 65535 gives 65534 and 65536 a quarter of the time each, and itself
            // the other half.
            const std::int64_t candidate = side == 0 ? near - 1 : side == 3 ? near + 1 : near;
            if (within(candidate)) {
                return candidate;
            }
        }
        if (way < 6) {
            // Repeats are kept and weigh more: for 0 to 20 the list is 0, 20, 0, 1, 1, 19.
            std::vector<std::int64_t> edges = {lowest, highest};
            for (const std::int64_t edge : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}}) {
                if (within(edge)) {
                    edges.push_back(edge);
                }
            }
            if (lowest < highest) {
                edges.push_back(lowest + 1);
                edges.push_back(highest - 1);
            }
            return edges[random.below(edges.size())];
        }
        if (way < 8) {
            const std::int64_t from = std::max<std::int64_t>(lowest, -100);
            const std::int64_t to = std::min<std::int64_t>(highest, 100);
            if (from <= to) {
                return random.between(from, to);
            }
        }
        if (way < 12) {
            // Choosing the bit count first makes small and large magnitudes about equally common.
            // At most 63 bits keeps the shift defined and the value, negated or not, within 64
            // signed bits.
            const std::uint64_t bits = random.below(64);
            const std::uint64_t size = bits == 0 ? 0 : random.below(std::uint64_t{1} << bits);
            const auto candidate = static_cast<std::int64_t>(size);
            const std::int64_t signed_candidate = random.one_in(2) ? -candidate : candidate;
            if (within(signed_candidate)) {
                return signed_candidate;
            }
        }
        return random.between(lowest, highest);
    }

    // A plain value of the answer's usual range half of the time, where it has one, else of its
    // whole range; scale units to one of the answer's.
    std::int64_t usual_or_plain(const answer& value, std::int64_t scale)
    {
        std::vector<std::int64_t> often;
        // The often values are in whole units, so with 2 decimals 65 becomes 6500 and its
        // neighbours are 64.99 and 65.01.
        for (const std::int64_t each : value.often) {
            often.push_back(each * scale);
        }
        if (value.usually_lowest <= value.usually_highest && random.one_in(2)) {
            return plain(value.usually_lowest * scale, value.usually_highest * scale, often);
        }
        return plain(value.lowest * scale, value.highest * scale, often);
    }

    bool allowed(const answer& value, std::int64_t candidate) const
    {
        if (candidate < value.lowest || candidate > value.highest) {
            return false;
        }
        if ((value.divisor || value.nonzero) && candidate == 0) {
            return false;
        }
        // The most negative 32-bit integer divided by -1 does not fit in 32 bits. The answer just
        // before counts here, whatever its group.
        return !(value.divisor && candidate == -1 && !earlier.empty() &&
                 earlier.back().value == most_negative);
    }

    std::int64_t number(const answer& value)
    {
        // Stays 1, a divisor that every integer accepts, if all hundred attempts fail.
        std::int64_t drawn = 1;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::optional<std::int64_t> candidate;
            if (value.related != relation::none && random.one_in(2)) {
                candidate = related(value);
            }
            // A relation that gives nothing, or a value that is not allowed, is replaced by an
            // ordinary draw within the same attempt.
            if (!candidate || !allowed(value, *candidate)) {
                candidate = usual_or_plain(value, 1);
            }
            if (allowed(value, *candidate)) {
                drawn = *candidate;
                break;
            }
        }
        // Recorded even for group 0, because allowed() looks at the last entry for a divisor.
        earlier.push_back({value.group, drawn});
        if (value.counts) {
            latest_count = drawn;
        }
        return drawn;
    }

    // A real with up to its decimals digits after the point and at most 7 significant digits,
    // which "%f" reads the same way everywhere.
    std::string real(const answer& value)
    {
        const int decimals =
            static_cast<int>(random.below(static_cast<std::uint64_t>(value.decimals) + 1));
        std::int64_t units = usual_or_plain(value, power_of_ten(decimals));
        // Digits past the seventh become zeros: 123456789 is cut by 100 to 123456700, which with 2
        // decimals is typed as 1234567.00.
        if (const int digits = digits_of(units); digits > 7) {
            const std::int64_t cut = power_of_ten(digits - 7);
            units = units / cut * cut;
        }
        return real_text(units, decimals);
    }

    void character(const answer& value)
    {
        // The alphabet must not be empty, since below() needs a bound above 0.
        const char drawn = !value.often.empty() && random.one_in(3)
                               ? static_cast<char>(value.often[random.below(value.often.size())])
                               : value.alphabet[random.below(value.alphabet.size())];
        separate();
        typed += drawn;
        // A drawn newline already ends the line; another one after it would be read as a further
        // character.
        separator_due = drawn != '\n';
    }

    std::size_t length(const answer& value)
    {
        // The shortest and the longest length get a quarter of the draws each, besides their share
        // of the rest.
        const std::uint64_t way = random.below(4);
        return static_cast<std::size_t>(way == 0   ? value.lowest
                                        : way == 1 ? value.highest
                                                   : random.between(value.lowest, value.highest));
    }

    std::string characters(const answer& value, std::size_t count)
    {
        std::string drawn;
        for (std::size_t i = 0; i < count; ++i) {
            drawn += value.alphabet[random.below(value.alphabet.size())];
        }
        return drawn;
    }

    std::string word(const answer& value)
    {
        std::string drawn = characters(value, length(value));
        // The stray replaces a character, so the length stays the same. The alphabet must leave
        // out at least one printable character, or there would be none to pick.
        if (value.stray && !drawn.empty() && random.one_in(2)) {
            const std::string strays = strays_of(value.alphabet);
            drawn[random.below(drawn.size())] = strays[random.below(strays.size())];
        }
        return drawn;
    }

    void line(const answer& value)
    {
        std::string drawn = characters(value, length(value));
        if (value.related == relation::mirrored && random.one_in(2)) {
            // Copies the first half backwards over the end and leaves a middle character alone:
            // "abcde" becomes "abcba".
            std::copy(drawn.begin(), drawn.begin() + drawn.size() / 2, drawn.rbegin());
        }
        separate();
        typed += drawn + "\n";
    }

    generator& random;
    bool one_answer_a_line;
    std::string typed;
    // True while the last answer typed has nothing after it yet.
    bool separator_due = false;
    // Integers and menu choices in the order typed; reals and text are not recorded, so no
    // relation can use them.
    std::vector<drawn_number> earlier;
    // Until an integer that counts is drawn, counted reads come zero times.
    std::int64_t latest_count = 0;
};

void draw_menu(const domain& answers, drawing& drawn, generator& random)
{
    // With an exit, most_entries must be at least 1, as it is the bound of the draw.
    const std::uint64_t rounds =
        answers.exit ? 1 + random.below(static_cast<std::uint64_t>(answers.most_entries)) : 1;
    // Each entry three times as likely as each choice that does nothing.
    const std::uint64_t weights = 3 * answers.entries.size() + answers.others.size();
    for (std::uint64_t round = 0; round < rounds; ++round) {
        const std::uint64_t picked = random.below(weights);
        // With 2 entries and 1 other choice the weights add up to 7: 0 to 2 pick the first entry,
        // 3 to 5 the second, and 6 the other choice.
        if (picked >= 3 * answers.entries.size()) {
            drawn.choose(answers.others[picked - 3 * answers.entries.size()]);
            continue;
        }
        const entry& chosen = answers.entries[picked / 3];
        drawn.choose(chosen.choice);
        for (const read& each : chosen.reads) {
            drawn.add(each);
        }
    }
    if (answers.exit) {
        drawn.choose(*answers.exit);
    }
}

} // namespace

drawn_from::drawn_from(std::string_view program, const domain& answers)
{
    registrations().push_back({std::string(program), answers});
}

// The pointer stays valid to the end of the program, as the map is never changed once built.
const domain* domain_of(std::string_view program)
{
    const auto& domains = all_domains();
    const auto found = domains.find(program);
    return found == domains.end() ? nullptr : &found->second;
}

std::vector<std::string_view> drawing_programs()
{
    std::vector<std::string_view> names;
    for (const auto& [name, answers] : all_domains()) {
        // The views point at the keys of the static map, so they outlive this list.
        names.push_back(name);
    }
    return names;
}

std::uint64_t generator::next()
{
    state += 0x9e3779b97f4a7c15U;
    return mixed(state);
}

// The threshold is 2^64 modulo bound. For a bound of 10 it is 6: dropping 0 to 5 leaves a count of
// numbers divisible by 10, so each remainder is equally likely.
std::uint64_t generator::below(std::uint64_t bound)
{
    // The numbers below this one would make the low remainders likelier than the others.
    const std::uint64_t threshold = (0 - bound) % bound;
    while (true) {
        const std::uint64_t drawn = next();
        if (drawn >= threshold) {
            return drawn % bound;
        }
    }
}

std::int64_t generator::between(std::int64_t lowest, std::int64_t highest)
{
    // Unsigned arithmetic wraps instead of overflowing. From -2 to 30 the span is 33; for the
    // whole 64-bit range it wraps to 0, and then any number serves as the offset.
    const std::uint64_t span =
        static_cast<std::uint64_t>(highest) - static_cast<std::uint64_t>(lowest) + 1;
    const std::uint64_t offset = span == 0 ? next() : below(span);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lowest) + offset);
}

std::string drawn_input(const domain& answers, std::uint64_t seed, std::string_view program,
                        unsigned index)
{
    generator random(row_seed(seed, program, index));
    drawing drawn(random, answers.one_answer_a_line);
    // In a domain with both a menu and plain reads, the reads follow the menu and its exit.
    if (!answers.entries.empty()) {
        draw_menu(answers, drawn, random);
    }
    for (const read& each : answers.reads) {
        drawn.add(each);
    }
    return drawn.typed_input();
}

} // namespace tables
