/*
 * Builds trees of JSON values, writes them as indented text and takes typed fields back out of
 * trees that were read. Strings go through one routine that escapes whatever could not stand in
 * the file as it is, and bytes chooses between that form and base64 by measuring both. The readers
 * look a member up by name, check its type and throw a fault that carries the offset of the value
 * concerned. Those offsets mean something only in a parsed tree; in a value built here the offset
 * stays 0.
 */
#include "results/json_value.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <optional>

namespace check::json {

namespace {

std::string unicode_escape(unsigned code)
{
    std::string escape = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        escape += hex_digits[(code >> shift) & 0xf];
    }
    return escape;
}

void write_string(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        // The qualifier names the namespace; a parameter called text does not hide it there.
        const text::utf8_character next = text::first_character(text);
        const std::size_t length = next.length;
        if (length == 0) {
            out += unicode_escape(escaped_byte_base + byte);
            text.remove_prefix(1);
            continue;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            // Newline, tab and return are tested before the general control check, so they take
            // two bytes instead of six.
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (text::is_control_or_reordering(next.code)) {
            // A C1 control character or one that reorders the line too, which would act on a
            // terminal that shows the file; read back, each is the character again.
            out += unicode_escape(next.code);
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    out += '"';
}

// Writes no newline after the value itself: the enclosing level adds the comma and line end, and
// written adds the last one. The caller has already indented the first line, so only the items and
// the closing bracket are indented here.
void write_value(std::string& out, const value& written, std::size_t depth)
{
    const std::string indent(2 * depth + 2, ' ');
    const std::string closing(2 * depth, ' ');
    switch (written.is) {
    case value::type::null: out += "null"; return;
    case value::type::boolean: out += written.truth ? "true" : "false"; return;
    // The digits go out as they are held, so a number that was read keeps its spelling.
    case value::type::number: out += written.text; return;
    case value::type::string: write_string(out, written.text); return;
    case value::type::array:
        if (written.items.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < written.items.size(); ++i) {
            out += indent;
            write_value(out, written.items[i], depth + 1);
            out += i + 1 < written.items.size() ? ",\n" : "\n";
        }
        out += closing + "]";
        return;
    case value::type::object:
        if (written.members.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (std::size_t i = 0; i < written.members.size(); ++i) {
            out += indent;
            write_string(out, written.members[i].name);
            out += ": ";
            write_value(out, written.members[i].item, depth + 1);
            out += i + 1 < written.members.size() ? ",\n" : "\n";
        }
        out += closing + "}";
        return;
    }
}

// A digit's index is the six bits it stands for: base64 indexes this table and from_base64
// searches it.
constexpr std::string_view base64_digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view bytes)
{
    std::string encoded;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Missing bytes of the last group count as zero. The unsigned cast keeps a byte from
            // 0x80 up from spreading its sign over the group.
            const auto byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0U;
            group = group << 8 | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // count bytes need count + 1 digits, and the rest is padding: the single byte 0x4d
            // makes the group 0x4d0000, digits 19 and 16, so "TQ==".
            encoded += k <= count ? base64_digits[group >> (18 - 6 * k) & 0x3f] : '=';
        }
    }
    return encoded;
}

// The bytes that base64 encoded, or nothing where it is not base64 as base64 writes it.
std::optional<std::string> from_base64(std::string_view encoded)
{
    std::string bytes;
    std::uint32_t bits = 0;
    unsigned count = 0;
    // With nothing but padding, or nothing at all, the search gives npos, and npos + 1 is 0, so
    // the loop does not run.
    for (const char c : encoded.substr(0, encoded.find_last_not_of('=') + 1)) {
        const std::size_t digit = base64_digits.find(c);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        // Bits already used are left to run off the top; only the lowest count bits still matter.
        // For "TQ==", 19 << 6 | 16 is 1232 with count 12, and 1232 >> 4 gives 0x4d.
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xff);
        }
    }
    // Encoding again catches what the loop lets pass: wrong padding, and leftover bits that are
    // not zero. "TR==" also decodes to 0x4d, but that encodes as "TQ==".
    if (base64(bytes) != encoded) {
        return std::nullopt;
    }
    return bytes;
}

// What base64 adds besides its digits: {"base64": ""} over its lines.
constexpr std::size_t base64_overhead = 32;

// The member name of an object, of that type, which is said in words where it is not.
const value& typed(const value& of, std::string_view name, value::type type, std::string_view what)
{
    // The result refers into the object passed, so it lasts no longer than that object. A wrong
    // type is reported at the member's value, a missing member at the object.
    const value& found = field(of, name);
    if (found.is != type) {
        fail_at(found, "\"" + std::string(name) + "\" is not " + std::string(what));
    }
    return found;
}

} // namespace

value null_value()
{
    return {};
}

value boolean(bool truth)
{
    value made;
    made.is = value::type::boolean;
    made.truth = truth;
    return made;
}

// There is one overload for signed and one for unsigned counts; a plain int fits neither exactly
// and is ambiguous, so callers must pass one of the two types.
value number(std::int64_t count)
{
    value made;
    made.is = value::type::number;
    made.text = std::to_string(count);
    return made;
}

value number(std::size_t count)
{
    value made;
    made.is = value::type::number;
    made.text = std::to_string(count);
    return made;
}

value string(std::string_view text)
{
    value made;
    made.is = value::type::string;
    made.text = text;
    return made;
}

value array(std::vector<value> items)
{
    value made;
    made.is = value::type::array;
    made.items = std::move(items);
    return made;
}

// Members keep the order given, and names are not compared: a name given twice would be written
// twice, and the parser would refuse the file.
value object(std::vector<member> members)
{
    value made;
    made.is = value::type::object;
    made.members = std::move(members);
    return made;
}

value strings(const std::vector<std::string>& texts)
{
    std::vector<value> items;
    for (const std::string& each : texts) {
        items.push_back(string(each));
    }
    return array(std::move(items));
}

std::string written(const value& whole)
{
    std::string out;
    write_value(out, whole, 0);
    out += "\n";
    return out;
}

value bytes(std::string_view held)
{
    std::string escaped;
    write_string(escaped, held);
    const std::string encoded = base64(held);
    // Ten bytes of 0xff take 62 as a string and 16 + 32 = 48 as base64, so base64 is used; five
    // take 32 against 40 and stay a string. A tie stays a string too.
    if (escaped.size() <= encoded.size() + base64_overhead) {
        return string(held);
    }
    return object({{"base64", string(encoded)}});
}

[[noreturn]] void fail_at(const value& where, const std::string& what)
{
    throw misplaced{where.offset, what};
}

// Searches the members in order and returns a reference into the object, which must outlive its
// use.
const value& field(const value& of, std::string_view name)
{
    if (of.is != value::type::object) {
        fail_at(of, "expected an object with \"" + std::string(name) + "\"");
    }
    for (const auto& [each, item] : of.members) {
        if (each == name) {
            return item;
        }
    }
    fail_at(of, "no \"" + std::string(name) + "\" in this object");
}

std::string text_of(const value& of, std::string_view name)
{
    return typed(of, name, value::type::string, "a string").text;
}

bool truth_of(const value& of, std::string_view name)
{
    return typed(of, name, value::type::boolean, "true or false").truth;
}

// Returns the array inside the object, not a copy, so it must not be called on a temporary whose
// items are used later.
const std::vector<value>& items_of(const value& of, std::string_view name)
{
    return typed(of, name, value::type::array, "an array").items;
}

std::vector<std::string> strings_of(const value& of, std::string_view name)
{
    std::vector<std::string> texts;
    for (const value& each : items_of(of, name)) {
        if (each.is != value::type::string) {
            // Placed at the item at fault, not at the start of the array.
            fail_at(each, "\"" + std::string(name) + "\" holds what is not a string");
        }
        texts.push_back(each.text);
    }
    return texts;
}

std::string bytes_of(const value& of)
{
    if (of.is == value::type::string) {
        return of.text;
    }
    // An object with one member goes through text_of, so another name or a value that is not a
    // string gets text_of's more exact fault. Any other kind of value, another number of members,
    // or text that does not decode ends in the general fault below.
    const std::optional<std::string> decoded =
        of.is == value::type::object && of.members.size() == 1 ? from_base64(text_of(of, "base64"))
                                                               : std::nullopt;
    if (!decoded) {
        fail_at(of, "expected a string, or {\"base64\": ...}");
    }
    return *decoded;
}

} // namespace check::json
