#include "results/json.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace check {

namespace {

constexpr std::string_view format_name = "check results 2";
// The format of the results that the check wrote before it kept the windows of differences in
// place of whole texts, and each row's hints.
constexpr std::string_view earlier_format_name = "check results 1";

// A JSON value as read or about to be written, with where it starts in the file it was read from.
struct member;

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

// A fault in the file, at the byte offset given.
struct misplaced {
    std::size_t offset;
    std::string what;
};

// The line and column of a byte, each counted from 1.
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

value object(std::vector<member> members)
{
    value made;
    made.is = value::type::object;
    made.members = std::move(members);
    return made;
}

constexpr std::string_view hex_digits = "0123456789abcdef";

std::string unicode_escape(unsigned code)
{
    std::string escape = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        escape += hex_digits[(code >> shift) & 0xf];
    }
    return escape;
}

// A lone low surrogate stands for a byte that is not part of valid UTF-8.
constexpr unsigned escaped_byte_base = 0xdc00;

void write_string(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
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

void write_value(std::string& out, const value& written, std::size_t depth)
{
    const std::string indent(2 * depth + 2, ' ');
    const std::string closing(2 * depth, ' ');
    switch (written.is) {
    case value::type::null: out += "null"; return;
    case value::type::boolean: out += written.truth ? "true" : "false"; return;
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

// Reads one JSON text, and nothing but white space after it.
class parser {
public:
    explicit parser(std::string_view text)
        : text(text)
    {
    }

    value whole()
    {
        value read = next_value(0);
        skip_space();
        if (at < text.size()) {
            fail("more after the end of the results");
        }
        return read;
    }

private:
    // Deeper than this, the file is not one that results_json wrote.
    static constexpr std::size_t deepest = 64;
    // Each value read takes some hundred bytes: a file of results holds one for every 50 bytes
    // or so, a file of small values one for every two, which would take fifty times its size.
    static constexpr std::size_t most_values = most_results_bytes / 16;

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

    value next_value(std::size_t depth)
    {
        skip_space();
        if (at >= text.size()) {
            fail("the file ends early");
        }
        if (depth > deepest) {
            fail("nested too deeply");
        }
        if (++values > most_values) {
            fail("more values than the results of a check of " +
                 std::to_string(most_results_bytes / runner::mebibyte) + " MiB hold");
        }
        value read;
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
            skip_space();
            if (!next_is('"')) {
                fail(at < text.size() ? "expected a name in quotes" : "the file ends early");
            }
            const std::size_t name_at = at;
            std::string name = next_string();
            if (!names.insert(name).second) {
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
            items.push_back(next_value(depth + 1));
            skip_space();
            if (next_is(']')) {
                ++at;
                return array(std::move(items));
            }
            expect(',', "',' or ']'");
        }
    }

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
        const bool leading_zero = next_is('0');
        const std::size_t whole = digits();
        const auto malformed = [&] {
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
            const std::size_t length = text::first_character(text.substr(at)).length;
            if (length == 0) {
                fail("a byte that is not UTF-8");
            }
            read += text.substr(at, length);
            at += length;
        }
    }

    std::string_view text;
    std::size_t at = 0;
    std::size_t values = 0;
};

// The results as values.

template <typename Enum, std::size_t N>
std::string_view name_of(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum which)
{
    for (const auto& [each, name] : names) {
        if (each == which) {
            return name;
        }
    }
    return "?";
}

constexpr std::array<std::pair<verdict_kind, std::string_view>, 10> kind_names = {{
    {verdict_kind::hangs, "hangs"},
    {verdict_kind::over_a_limit, "over_a_limit"},
    {verdict_kind::crashes, "crashes"},
    {verdict_kind::sanitizer_report, "sanitizer_report"},
    {verdict_kind::wrong_output, "wrong_output"},
    {verdict_kind::wrong_exit_status, "wrong_exit_status"},
    {verdict_kind::does_not_compile, "does_not_compile"},
    {verdict_kind::misnamed, "misnamed"},
    {verdict_kind::missing, "missing"},
    {verdict_kind::passes, "passes"},
}};

constexpr std::array<std::pair<build_result::state, std::string_view>, 3> state_names = {{
    {build_result::state::ready, "ready"},
    {build_result::state::missing, "missing"},
    {build_result::state::does_not_compile, "does_not_compile"},
}};

constexpr const auto& ending_names = judge::ending_names;

value milliseconds(std::chrono::milliseconds time)
{
    return number(static_cast<std::int64_t>(time.count()));
}

value strings(const std::vector<std::string>& texts)
{
    std::vector<value> items;
    for (const std::string& each : texts) {
        items.push_back(string(each));
    }
    return array(std::move(items));
}

value limits_value(const runner::limits& limit)
{
    return object({{"wall_time_ms", milliseconds(limit.wall_time)},
                   {"cpu_time_ms", milliseconds(limit.cpu_time)},
                   {"address_space", number(limit.address_space)},
                   {"memory", number(limit.memory)},
                   {"file_size", number(limit.file_size)},
                   {"folder", number(limit.folder)},
                   {"folder_entries", number(limit.folder_entries)},
                   {"output", number(limit.output)},
                   {"processes", number(std::size_t{limit.processes})}});
}

constexpr std::string_view base64_digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view bytes)
{
    std::string encoded;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0U;
            group = group << 8 | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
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
    for (const char c : encoded.substr(0, encoded.find_last_not_of('=') + 1)) {
        const std::size_t digit = base64_digits.find(c);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xff);
        }
    }
    if (base64(bytes) != encoded) {
        return std::nullopt;
    }
    return bytes;
}

// What base64 adds besides its digits: {"base64": ""} over its lines.
constexpr std::size_t base64_overhead = 32;

// A program's bytes: a string, or where control bytes or bytes that are not UTF-8 would make
// the escapes of one longer, {"base64": "..."}.
value bytes_value(std::string_view bytes)
{
    std::string escaped;
    write_string(escaped, bytes);
    const std::string encoded = base64(bytes);
    if (escaped.size() <= encoded.size() + base64_overhead) {
        return string(bytes);
    }
    return object({{"base64", string(encoded)}});
}

value shown_text_value(const judge::shown_text& shown)
{
    std::vector<value> lines;
    for (const std::string& line : shown.lines) {
        lines.push_back(bytes_value(line));
    }
    return object({{"size", number(shown.size)},
                   {"lines", array(std::move(lines))},
                   {"more_lines", number(shown.more_lines)}});
}

value shown_value(const judge::shown_difference& shown)
{
    const judge::difference_window& window = shown.window;
    return object(
        {{"what", string(shown.what)},
         {"offset", number(window.where.offset)},
         {"line", number(window.where.line)},
         {"column", number(window.where.column)},
         {"left_out", number(window.left_out)},
         {"line_before", window.line_before ? bytes_value(*window.line_before) : null_value()},
         {"expected", shown_text_value(window.expected)},
         {"actual", shown_text_value(window.actual)},
         {"got_more_than", number(window.got_more_than)},
         {"note", string(shown.note)}});
}

value failure_value(const judge::failure& failed)
{
    return object({{"brief", string(failed.brief)},
                   {"report", string(failed.report)},
                   {"shows_texts", boolean(failed.shows_texts)},
                   {"change", string(failed.change)},
                   {"shown", failed.shown ? shown_value(*failed.shown) : null_value()}});
}

value outcome_value(const judge::outcome& result)
{
    std::vector<value> failures;
    for (const judge::failure& each : result.failures) {
        failures.push_back(failure_value(each));
    }
    return object({{"ran", boolean(result.ran)},
                   {"not_run_because", string(result.not_run_because)},
                   {"failures", array(std::move(failures))},
                   {"ending", string(name_of(ending_names, result.ending))},
                   {"limit", limits_value(result.limit)},
                   {"signal", number(std::int64_t{result.signal})},
                   {"status", number(std::int64_t{result.status})},
                   {"awaited_a_prompt", boolean(result.awaited_a_prompt)},
                   {"stalled_step", number(std::int64_t{result.stalled_step})},
                   {"status_differs", boolean(result.status_differs)},
                   {"reached_process_limit", boolean(result.reached_process_limit)},
                   {"sanitizer_report", string(result.sanitizer_report)},
                   {"sanitizer_finding", string(result.sanitizer_finding)},
                   {"source_line", string(result.source_line)},
                   {"wall_time_ms", milliseconds(result.wall_time)},
                   {"cpu_time_ms", milliseconds(result.cpu_time)}});
}

value verdict_value(const program_verdict& verdict)
{
    std::vector<value> rows;
    for (const row_run& each : verdict.rows) {
        rows.push_back(object({{"row", string(each.row->name)},
                               {"given_up", boolean(each.given_up)},
                               {"under_the_sanitizers", boolean(each.under_the_sanitizers)},
                               {"outcome", outcome_value(each.result)},
                               {"hints", strings(each.hints)}}));
    }
    const build_result& build = verdict.build;
    return object({{"program", string(verdict.program)},
                   {"kind", string(name_of(kind_names, verdict.kind))},
                   {"verdict", string(verdict.verdict)},
                   {"detail", string(verdict.detail)},
                   {"build",
                    object({{"state", string(name_of(state_names, build.what))},
                            {"executable", string(build.executable.string())},
                            {"compile_command", string(build.compile_command)},
                            {"compiler_errors", string(build.compiler_errors)},
                            {"note", string(build.note)}})},
                   {"required_passed", number(std::int64_t{verdict.required_passed})},
                   {"required_rows", number(std::int64_t{verdict.required_rows})},
                   {"choices_differing", number(std::int64_t{verdict.choices_differing})},
                   {"choices_not_run", number(std::int64_t{verdict.choices_not_run})},
                   {"rows_left_out", number(std::int64_t{verdict.rows_left_out})},
                   {"hung_on", string(verdict.hung_on)},
                   {"checked_choices", boolean(verdict.checked_choices)},
                   {"crash_site", string(verdict.crash_site)},
                   {"deciding", verdict.deciding ? number(*verdict.deciding) : null_value()},
                   {"took_ms", milliseconds(verdict.took)},
                   {"rows", array(std::move(rows))}});
}

value student_value(const student_verdicts& each)
{
    std::vector<value> verdicts;
    for (const program_verdict& verdict : each.verdicts) {
        verdicts.push_back(verdict_value(verdict));
    }
    return object({{"name", string(each.who.name)},
                   {"folder", string(each.who.folder.string())},
                   {"hints", strings(each.hints)},
                   {"verdicts", array(std::move(verdicts))}});
}

// Reading the values back, each fault named with where its value starts.

[[noreturn]] void fail_at(const value& where, const std::string& what)
{
    throw misplaced{where.offset, what};
}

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

const value& typed(const value& of, std::string_view name, value::type type, std::string_view what)
{
    const value& found = field(of, name);
    if (found.is != type) {
        fail_at(found, "\"" + std::string(name) + "\" is not " + std::string(what));
    }
    return found;
}

std::string text_of(const value& of, std::string_view name)
{
    return typed(of, name, value::type::string, "a string").text;
}

bool truth_of(const value& of, std::string_view name)
{
    return typed(of, name, value::type::boolean, "true or false").truth;
}

const std::vector<value>& items_of(const value& of, std::string_view name)
{
    return typed(of, name, value::type::array, "an array").items;
}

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

std::chrono::milliseconds milliseconds_of(const value& of, std::string_view name)
{
    return std::chrono::milliseconds(number_of<std::int64_t>(of, name));
}

template <typename Enum, std::size_t N>
Enum named(const value& of, std::string_view name,
           const std::array<std::pair<Enum, std::string_view>, N>& names)
{
    const std::string word = text_of(of, name);
    for (const auto& [each, written] : names) {
        if (written == word) {
            return each;
        }
    }
    fail_at(field(of, name), "\"" + std::string(name) + "\" is not one of its words");
}

std::vector<std::string> strings_of(const value& of, std::string_view name)
{
    std::vector<std::string> texts;
    for (const value& each : items_of(of, name)) {
        if (each.is != value::type::string) {
            fail_at(each, "\"" + std::string(name) + "\" holds what is not a string");
        }
        texts.push_back(each.text);
    }
    return texts;
}

runner::limits limits_of(const value& of)
{
    return {.wall_time = milliseconds_of(of, "wall_time_ms"),
            .cpu_time = milliseconds_of(of, "cpu_time_ms"),
            .address_space = number_of<std::size_t>(of, "address_space"),
            .memory = number_of<std::size_t>(of, "memory"),
            .file_size = number_of<std::size_t>(of, "file_size"),
            .folder = number_of<std::size_t>(of, "folder"),
            .folder_entries = number_of<std::size_t>(of, "folder_entries"),
            .output = number_of<std::size_t>(of, "output"),
            .processes = number_of<unsigned>(of, "processes")};
}

// What bytes_value wrote.
std::string bytes_of(const value& of)
{
    if (of.is == value::type::string) {
        return of.text;
    }
    const std::optional<std::string> bytes = of.is == value::type::object && of.members.size() == 1
                                                 ? from_base64(text_of(of, "base64"))
                                                 : std::nullopt;
    if (!bytes) {
        fail_at(of, "expected a string, or {\"base64\": ...}");
    }
    return *bytes;
}

judge::shown_text shown_text_of(const value& of)
{
    judge::shown_text shown{.size = number_of<std::size_t>(of, "size"),
                            .more_lines = number_of<std::size_t>(of, "more_lines")};
    for (const value& each : items_of(of, "lines")) {
        shown.lines.push_back(bytes_of(each));
    }
    return shown;
}

judge::shown_difference shown_of(const value& of)
{
    judge::difference_window window{.where = {.offset = number_of<std::size_t>(of, "offset"),
                                              .line = number_of<std::size_t>(of, "line"),
                                              .column = number_of<std::size_t>(of, "column")},
                                    .left_out = number_of<std::size_t>(of, "left_out"),
                                    .expected = shown_text_of(field(of, "expected")),
                                    .actual = shown_text_of(field(of, "actual")),
                                    .got_more_than = number_of<std::size_t>(of, "got_more_than")};
    if (const value& before = field(of, "line_before"); before.is != value::type::null) {
        window.line_before = bytes_of(before);
    }
    if (!judge::well_formed(window)) {
        fail_at(of, "not the window of a difference: its place or its lines are out of bounds");
    }
    return {.what = text_of(of, "what"), .window = std::move(window), .note = text_of(of, "note")};
}

judge::failure failure_of(const value& of)
{
    judge::failure failed{.brief = text_of(of, "brief"),
                          .report = text_of(of, "report"),
                          .shows_texts = truth_of(of, "shows_texts"),
                          .change = text_of(of, "change")};
    if (const value& shown = field(of, "shown"); shown.is != value::type::null) {
        failed.shown = shown_of(shown);
    }
    return failed;
}

judge::outcome outcome_of(const value& of)
{
    judge::outcome result;
    result.ran = truth_of(of, "ran");
    result.not_run_because = text_of(of, "not_run_because");
    for (const value& each : items_of(of, "failures")) {
        result.failures.push_back(failure_of(each));
    }
    result.ending = named(of, "ending", ending_names);
    result.limit = limits_of(field(of, "limit"));
    result.signal = number_of<int>(of, "signal");
    result.status = number_of<int>(of, "status");
    result.awaited_a_prompt = truth_of(of, "awaited_a_prompt");
    result.stalled_step = number_of<int>(of, "stalled_step");
    result.status_differs = truth_of(of, "status_differs");
    result.reached_process_limit = truth_of(of, "reached_process_limit");
    result.sanitizer_report = text_of(of, "sanitizer_report");
    result.sanitizer_finding = text_of(of, "sanitizer_finding");
    result.source_line = text_of(of, "source_line");
    result.wall_time = milliseconds_of(of, "wall_time_ms");
    result.cpu_time = milliseconds_of(of, "cpu_time_ms");
    return result;
}

row_run row_run_of(const value& of, const std::string& program, const row_finder& find)
{
    row_run run;
    const std::string name = text_of(of, "row");
    run.row = find(program, name);
    if (run.row == nullptr) {
        fail_at(field(of, "row"), "the tables have no row " + name + " of " + program);
    }
    run.given_up = truth_of(of, "given_up");
    run.under_the_sanitizers = truth_of(of, "under_the_sanitizers");
    run.result = outcome_of(field(of, "outcome"));
    run.hints = strings_of(of, "hints");
    return run;
}

program_verdict verdict_of(const value& of, const row_finder& find)
{
    program_verdict verdict;
    verdict.program = text_of(of, "program");
    verdict.kind = named(of, "kind", kind_names);
    verdict.verdict = text_of(of, "verdict");
    verdict.detail = text_of(of, "detail");
    const value& build = field(of, "build");
    verdict.build = {.what = named(build, "state", state_names),
                     .executable = text_of(build, "executable"),
                     .compile_command = text_of(build, "compile_command"),
                     .compiler_errors = text_of(build, "compiler_errors"),
                     .note = text_of(build, "note")};
    verdict.required_passed = number_of<int>(of, "required_passed");
    verdict.required_rows = number_of<int>(of, "required_rows");
    verdict.choices_differing = number_of<int>(of, "choices_differing");
    verdict.choices_not_run = number_of<int>(of, "choices_not_run");
    verdict.rows_left_out = number_of<int>(of, "rows_left_out");
    verdict.hung_on = text_of(of, "hung_on");
    verdict.checked_choices = truth_of(of, "checked_choices");
    verdict.crash_site = text_of(of, "crash_site");
    verdict.took = milliseconds_of(of, "took_ms");
    for (const value& each : items_of(of, "rows")) {
        verdict.rows.push_back(row_run_of(each, verdict.program, find));
    }
    if (const value& deciding = field(of, "deciding"); deciding.is != value::type::null) {
        verdict.deciding = whole_number<std::size_t>(deciding, "deciding");
        if (*verdict.deciding >= verdict.rows.size()) {
            fail_at(deciding, "\"deciding\" is past the program's rows");
        }
    }
    return verdict;
}

student_verdicts student_of(const value& of, const row_finder& find)
{
    student_verdicts each;
    each.who = {.name = text_of(of, "name"), .folder = text_of(of, "folder")};
    each.hints = strings_of(of, "hints");
    for (const value& verdict : items_of(of, "verdicts")) {
        each.verdicts.push_back(verdict_of(verdict, find));
    }
    return each;
}

check_results results_of(const value& whole, const row_finder& find)
{
    if (whole.is == value::type::object && field(whole, "format").text == earlier_format_name) {
        fail_at(whole,
                "results of an earlier check (\"" + std::string(earlier_format_name) +
                    "\"), which this one does not read: check the class again");
    }
    if (whole.is != value::type::object || field(whole, "format").text != format_name) {
        fail_at(whole,
                "not the results of a check (no \"format\": \"" + std::string(format_name) + "\")");
    }
    check_results results;
    results.strict = truth_of(whole, "strict");
    results.list_choices = truth_of(whole, "list_choices");
    const value& part = field(whole, "shard");
    results.part = {.k = number_of<unsigned>(part, "k"), .n = number_of<unsigned>(part, "n")};
    if (results.part.k < 1 || results.part.k > results.part.n || results.part.n > most_shards) {
        fail_at(part, "the shard is not K/N with 1 <= K <= N <= " + std::to_string(most_shards));
    }
    results.took = milliseconds_of(whole, "took_ms");
    for (const std::string& folder : strings_of(whole, "folders")) {
        results.folders.emplace_back(folder);
    }
    for (const value& each : items_of(whole, "not_checked")) {
        results.not_checked.push_back({text_of(each, "folder"), text_of(each, "why")});
    }
    for (const value& each : items_of(whole, "students")) {
        results.students.push_back(student_of(each, find));
    }
    return results;
}

} // namespace

std::string results_json(const check_results& results)
{
    std::vector<value> students;
    for (const student_verdicts& each : results.students) {
        students.push_back(student_value(each));
    }
    std::vector<value> folders;
    for (const std::filesystem::path& each : results.folders) {
        folders.push_back(string(each.string()));
    }
    std::vector<value> not_checked;
    for (const folder_not_checked& each : results.not_checked) {
        not_checked.push_back(
            object({{"folder", string(each.folder.string())}, {"why", string(each.why)}}));
    }
    const value whole = object({{"format", string(format_name)},
                                {"strict", boolean(results.strict)},
                                {"list_choices", boolean(results.list_choices)},
                                {"shard",
                                 object({{"k", number(std::size_t{results.part.k})},
                                         {"n", number(std::size_t{results.part.n})}})},
                                {"took_ms", milliseconds(results.took)},
                                {"folders", array(std::move(folders))},
                                {"not_checked", array(std::move(not_checked))},
                                {"students", array(std::move(students))}});
    std::string out;
    write_value(out, whole, 0);
    out += "\n";
    return out;
}

check_results read_results(std::string_view json, const row_finder& find)
{
    try {
        return results_of(parser(json).whole(), find);
    } catch (const misplaced& fault) {
        throw results_error(position(json, fault.offset) + ": " + fault.what);
    }
}

} // namespace check
