/*
 * Recursive descent over one JSON text: a cursor moves forward through the bytes, and each routine
 * starts at the first byte of its construct and leaves the cursor just past the last. Values nest
 * through next_value, which alone checks depth and counts values, so both bounds hold for objects
 * and arrays alike. A fault is thrown as misplaced with the cursor's offset, which is why some
 * routines move the cursor back before they fail. The offset becomes a line and column only
 * through position, which scans the text again.
 */
#include "results/json_parser.hpp"

#include "text/text.hpp"

#include <set>
#include <utility>
#include <vector>

namespace check::json {

namespace {

// Reads one JSON text, and nothing but white space after it.
class parser {
public:
    // Both arguments are held without a copy, so they must outlive the parser; parsed uses it
    // within a single call. The cursor and the count are never reset, so a parser serves one text.
    parser(std::string_view text, const bounds& held_to)
        : text(text),
          held_to(held_to)
    {
    }

    value whole()
    {
        value read = next_value(0);
        skip_space();
        if (at < text.size()) {
            fail("more after the end of " + held_to.whole);
        }
        return read;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw misplaced{at, what}; }

    void skip_space()
    {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r')) {
            ++at;
        }
    }

    bool next_is(char c) const { return at < text.size() && text[at] == c; }

    void expect(char c, std::string_view what)
    {
        skip_space();
        if (!next_is(c)) {
            fail(at < text.size() ? "expected " + std::string(what) : "the file ends early");
        }
        ++at;
    }

    // The depth is 0 for the outermost value and one more inside each object or array. Scalars are
    // held to it too: with deepest 1, [[1]] fails at the 1, which is at depth 2. The bound also
    // limits how far the recursion can go.
    value next_value(std::size_t depth)
    {
        skip_space();
        if (at >= text.size()) {
            fail("the file ends early");
        }
        if (depth > held_to.deepest) {
            fail("nested too deeply");
        }
        // Containers count as well as what they hold, names do not: [1,2] is three values.
        if (++values > held_to.most_values) {
            fail("more values than " + held_to.most + " hold");
        }
        value read;
        // Kept now because the branches below move the cursor and replace read whole; the offset
        // is set once they are done.
        const std::size_t start = at;
        const char c = text[at];
        if (c == '{') {
            read = next_object(depth);
        } else if (c == '[') {
            read = next_array(depth);
        } else if (c == '"') {
            read = string(next_string());
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            read = next_number();
        } else if (text.substr(at, 4) == "true" || text.substr(at, 5) == "false") {
            // Only the word's own letters are taken. In "truex" the x is left for the caller,
            // which refuses it as it would any other stray character.
            read = boolean(c == 't');
            at += c == 't' ? 4 : 5;
        } else if (text.substr(at, 4) == "null") {
            read = null_value();
            at += 4;
        } else {
            fail("expected a value");
        }
        read.offset = start;
        return read;
    }

    value next_object(std::size_t depth)
    {
        ++at;
        std::vector<member> members;
        skip_space();
        if (next_is('}')) {
            ++at;
            return object(std::move(members));
        }
        std::set<std::string> names;
        while (true) {
            // After a comma a name must follow, so {"a":1,} is refused here.
            skip_space();
            if (!next_is('"')) {
                fail(at < text.size() ? "expected a name in quotes" : "the file ends early");
            }
            const std::size_t name_at = at;
            std::string name = next_string();
            if (!names.insert(name).second) {
                // Back to the opening quote of the repeated name, so that the fault points there
                // and not past it.
                at = name_at;
                fail("\"" + name.substr(0, 64) + "\" a second time in this object");
            }
            expect(':', "':' after a name");
            members.push_back({std::move(name), next_value(depth + 1)});
            skip_space();
            if (next_is('}')) {
                ++at;
                return object(std::move(members));
            }
            expect(',', "',' or '}'");
        }
    }

    value next_array(std::size_t depth)
    {
        ++at;
        std::vector<value> items;
        skip_space();
        if (next_is(']')) {
            ++at;
            return array(std::move(items));
        }
        while (true) {
            // An item must follow a comma: for [1,] next_value meets the bracket and fails.
            items.push_back(next_value(depth + 1));
            skip_space();
            if (next_is(']')) {
                ++at;
                return array(std::move(items));
            }
            expect(',', "',' or ']'");
        }
    }

    // Checks the form of a number but keeps its spelling and converts nothing. 1.5 and 1e3 pass
    // here, and whole_number refuses them when an integer is asked for, because its conversion
    // stops before their end.
    value next_number()
    {
        const std::size_t start = at;
        const auto digits = [&] {
            const std::size_t first = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                ++at;
            }
            return at - first;
        };
        if (next_is('-')) {
            ++at;
        }
        // Looked at before digits moves the cursor. 0 and -0 are allowed, while 01 has two whole
        // digits after a leading zero and is refused.
        const bool leading_zero = next_is('0');
        const std::size_t whole = digits();
        const auto malformed = [&] {
            // The fault is placed at the number's first byte, wherever in it the scan stopped.
            at = start;
            fail("a malformed number");
        };
        if (whole == 0 || (leading_zero && whole > 1)) {
            malformed();
        }
        if (next_is('.')) {
            ++at;
            if (digits() == 0) {
                malformed();
            }
        }
        if (next_is('e') || next_is('E')) {
            ++at;
            if (next_is('+') || next_is('-')) {
                ++at;
            }
            if (digits() == 0) {
                malformed();
            }
        }
        value read;
        read.is = value::type::number;
        read.text = text.substr(start, at - start);
        return read;
    }

    // Builds the code from its highest digit down: 00e9 gives 14 * 16 + 9 = 0xe9. The cursor stays
    // on a digit that is refused, so the fault points at it.
    unsigned next_hex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++at) {
            const std::size_t digit =
                at < text.size()
                    ? hex_digits.find(static_cast<char>(text[at] | 0x20)) // either case
                    : std::string_view::npos;
            if (digit == std::string_view::npos) {
                fail("a malformed \\u escape");
            }
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return code;
    }

    // Spreads the code over one to four bytes, six bits in each byte after the first: 0xe9 becomes
    // c3 a9. It does not look for surrogates; next_escape has to keep them out.
    static void append_utf8(std::string& out, unsigned code)
    {
        const auto put = [&](unsigned bits) { out += static_cast<char>(bits); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xc0 | (code >> 6));
            put(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            put(0xe0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3f));
            put(0x80 | (code & 0x3f));
        } else {
            put(0xf0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3f));
            put(0x80 | ((code >> 6) & 0x3f));
            put(0x80 | (code & 0x3f));
        }
    }

    void next_escape(std::string& out)
    {
        // The two strings run in parallel: the letter found at an index in the first stands for
        // the character at that index in the second.
        constexpr std::string_view simple = "\"\\/bfnrt";
        constexpr std::string_view meant = "\"\\/\b\f\n\r\t";
        if (at >= text.size()) {
            fail("the file ends early");
        }
        const char c = text[at++];
        if (const std::size_t which = simple.find(c); which != std::string_view::npos) {
            out += meant[which];
            return;
        }
        if (c != 'u') {
            at -= 2; // at the backslash
            fail("a malformed escape");
        }
        const unsigned code = next_hex4();
        if (code >= 0xd800 && code <= 0xdbff && text.substr(at, 2) == "\\u") {
            at += 2;
            const unsigned low = next_hex4();
            if (low < 0xdc00 || low > 0xdfff) {
                fail("a high surrogate without its low one");
            }
            append_utf8(out, 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00));
        } else if (code >= escaped_byte_base + 0x80 && code <= escaped_byte_base + 0xff) {
            out += static_cast<char>(code - escaped_byte_base);
        } else if (code >= 0xd800 && code <= 0xdfff) {
            fail("a lone surrogate that stands for no byte");
        } else {
            append_utf8(out, code);
        }
    }

    std::string next_string()
    {
        ++at;
        std::string read;
        while (true) {
            if (at >= text.size()) {
                fail("the file ends inside a string");
            }
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte == '"') {
                ++at;
                return read;
            }
            if (byte == '\\') {
                ++at;
                next_escape(read);
                continue;
            }
            if (byte < 0x20) {
                fail("a control character inside a string");
            }
            // A whole character is checked and copied at once, so the loop never starts inside
            // one. A raw byte outside valid UTF-8 is refused; it may come only as its escape. The
            // qualifier names the namespace, which the member text does not hide.
            const std::size_t length = text::first_character(text.substr(at)).length;
            if (length == 0) {
                fail("a byte that is not UTF-8");
            }
            read += text.substr(at, length);
            at += length;
        }
    }

    std::string_view text;
    const bounds& held_to;
    std::size_t at = 0;
    std::size_t values = 0;
};

} // namespace

// The tree owns its strings, so it may outlive the text; finding a position from its offsets still
// needs that text.
value parsed(std::string_view text, const bounds& held_to)
{
    return parser(text, held_to).whole();
}

std::string position(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        column = text[i] == '\n' ? 1 : column + 1;
        line += text[i] == '\n' ? 1 : 0;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace check::json
