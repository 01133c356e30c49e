// JSON as the check's files hold it: a tree of values, written a member or an item a line, and
// read back by the names of its members, each fault said with the place of its value. Every text
// is kept byte for byte: a byte that is not part of valid UTF-8 is written as the escape of a
// lone low surrogate, \udc80 to \udcff, which no valid UTF-8 text holds, and which the parser
// (json_parser.hpp) turns back into the byte; a control character, C1 included, or one that
// reorders a line is written as its \u escape, so that a terminal that shows the file does not
// act on it.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace check::json {

// A \u escape of a lone low surrogate, from \udc80 to \udcff, stands for the byte of its last
// two digits.
inline constexpr unsigned escaped_byte_base = 0xdc00;
// The digits of a \u escape as written; they are read in either case.
inline constexpr std::string_view hex_digits = "0123456789abcdef";

struct member;

// A JSON value as read or about to be written, with where it starts in the text it was read from.
struct value {
    enum class type { null, boolean, number, string, array, object };
    type is = type::null;
    bool truth = false;
    std::string text; // a string's bytes, or a number as it is written
    std::vector<value> items;
    std::vector<member> members;
    std::size_t offset = 0; // of its first byte
};

struct member {
    std::string name;
    value item;
};

value null_value();
value boolean(bool truth);
value number(std::int64_t count);
value number(std::size_t count);
value string(std::string_view text);
value array(std::vector<value> items);
value object(std::vector<member> members);
value strings(const std::vector<std::string>& texts);

// Bytes that may be a program's: a string, or where the escapes of control bytes or of bytes that
// are not UTF-8 (six bytes each) would take more than base64, {"base64": "..."}.
value bytes(std::string_view held);

// The value as a JSON text, each member and item on a line of its own, indented two spaces a
// level, with a newline at its end.
std::string written(const value& whole);

// A fault in a text read, at the byte offset given: in its JSON, or in what its values hold.
struct misplaced {
    std::size_t offset;
    std::string what;
};

// Reading a value back. Each fault is thrown as misplaced, at the start of the value at fault.

[[noreturn]] void fail_at(const value& where, const std::string& what);

// The member of that name of an object.
const value& field(const value& of, std::string_view name);
std::string text_of(const value& of, std::string_view name);
bool truth_of(const value& of, std::string_view name);
const std::vector<value>& items_of(const value& of, std::string_view name);
std::vector<std::string> strings_of(const value& of, std::string_view name);
// What bytes wrote.
std::string bytes_of(const value& of);

// The whole number that found is, in the range of Number; name is what the fault calls it.
template <typename Number>
Number whole_number(const value& found, std::string_view name)
{
    Number read{};
    const std::string& digits = found.text;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
    if (found.is != value::type::number || failed != std::errc() ||
        end != digits.data() + digits.size()) {
        fail_at(found, "\"" + std::string(name) + "\" is not a whole number in range");
    }
    return read;
}

template <typename Number>
Number number_of(const value& of, std::string_view name)
{
    return whole_number<Number>(field(of, name), name);
}

// The words of an enumeration, a pair each.
template <typename Enum, std::size_t N>
using words = std::array<std::pair<Enum, std::string_view>, N>;

template <typename Enum, std::size_t N>
std::string_view name_of(const words<Enum, N>& names, Enum which)
{
    for (const auto& [each, name] : names) {
        if (each == which) {
            return name;
        }
    }
    return "?";
}

// The enumerator whose word the member name holds.
template <typename Enum, std::size_t N>
Enum named(const value& of, std::string_view name, const words<Enum, N>& names)
{
    const std::string word = text_of(of, name);
    for (const auto& [each, spelled] : names) {
        if (spelled == word) {
            return each;
        }
    }
    fail_at(field(of, name), "\"" + std::string(name) + "\" is not one of its words");
}

} // namespace check::json
