#include "text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <locale.h>

namespace text {

namespace {

// Bytes from 0x7f up count too, so a caller that wants to keep UTF-8 characters must decode them
// first.
bool unprintable(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f;
}

std::string hex(char c)
{
    // The cast keeps a negative char from being widened to eight hex digits: 0xc3 gives \xc3.
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
    return code;
}

} // namespace

// The result is plain ASCII on one line and fits between double quotes; é becomes \xc3\xa9.
std::string escaped(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        switch (c) {
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\\': shown += "\\\\"; break;
        case '"': shown += "\\\""; break;
        default: shown += unprintable(c) ? hex(c) : std::string(1, c);
        }
    }
    return shown;
}

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at the start of text,
// or 0: a character of more than one byte, no C1 control, and none of the characters that
// reorder a line.
std::size_t printable_sequence(std::string_view text)
{
    const utf8_character next = first_character(text);
    return next.length > 1 && !is_control_or_reordering(next.code) ? next.length : 0;
}

// The text with every byte that could act on a terminal as \xNN, a backslash doubled where
// asked, a newline kept where asked.
std::string shown_safely(std::string_view text, bool double_backslashes, bool keep_newlines)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const char c = text.front();
        if (c == '\\' && double_backslashes) {
            shown += "\\\\";
            text.remove_prefix(1);
        } else if ((c == '\n' && keep_newlines) || (c != '\n' && !unprintable(c))) {
            shown += c;
            text.remove_prefix(1);
        } else if (const std::size_t length = printable_sequence(text); length > 0) {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        } else {
            shown += hex(c);
            text.remove_prefix(1);
        }
    }
    return shown;
}

} // namespace

bool is_control_or_reordering(char32_t code)
{
    const bool control = code < 0x20 || (code >= 0x7f && code < 0xa0);
    const bool reorders = (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
    return control || reorders;
}

// Reads the first byte unchecked, so text must not be empty. Malformed or cut-off sequences give
// the empty result.
utf8_character first_character(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    // A lead of 0xc0 or 0xc1 could only start an overlong form, and one above 0xf4 a code past
    // 0x10ffff. The size check keeps the loop below inside text.
    if (length == 0 || lead < 0xc2 || lead > 0xf4 || text.size() < length) {
        return {};
    }
    // The mask leaves the lead's own bits, and each further byte adds six: e2 86 92 goes from 0x2
    // through 0x86 to 0x2192.
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // Indexed by length, the smallest code that needs that many bytes: e0 80 80 decodes to 0,
    // below 0x800, and is refused.
    constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return {};
    }
    return {code, length};
}

std::string lowered(std::string_view text)
{
    std::string lower(text);
    // Taking unsigned char matters, as std::tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return lower;
}

std::string safe(std::string_view text)
{
    return shown_safely(text, true, true);
}

std::string harmless(std::string_view text)
{
    return shown_safely(text, false, true);
}

std::string harmless_line(std::string_view text)
{
    return shown_safely(text, false, false);
}

// Each line comes out with a newline, even a last one that had none; empty text gives nothing.
std::string safe_lines(std::string_view text, std::size_t width)
{
    std::string shown;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        shown.append(cut_to(safe(text.substr(0, end)), width)).append("\n");
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return shown;
}

// The number beside a text is the columns it takes, 2 for a doubled backslash and 4 for a hex
// code.
shown_byte visible(char c)
{
    switch (c) {
    case ' ': return {"\xc2\xb7"};
    case '\t': return {"\xe2\x86\x92"};
    case '\r': return {"\xe2\x90\x8d"};
    case '\n': return {"\xe2\x86\xb5"};
    case '\\': return {"\\\\", 2};
    default: return unprintable(c) ? shown_byte{hex(c), 4} : shown_byte{std::string(1, c)};
    }
}

std::string visible(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        shown += visible(c).text;
    }
    return shown;
}

namespace {

// glibc's C.UTF-8 locale, made once: its wcwidth knows the widths of the characters of Unicode as
// terminals draw them. None where the C library lacks it.
locale_t utf8_locale()
{
    static const locale_t made = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return made;
}

// A character at the start of a text, its bytes and the columns it takes on a terminal.
struct shown_character {
    std::size_t length = 1;
    std::size_t columns = 1;
};

// The widths of characters as wcwidth tells them under the C.UTF-8 locale, which this thread
// uses while this lives, without a change to the locale of the process or of its other threads.
class terminal_widths {
public:
    terminal_widths()
        : before(utf8_locale() != locale_t{} ? ::uselocale(utf8_locale()) : locale_t{})
    {
    }
    ~terminal_widths()
    {
        if (before != locale_t{}) {
            ::uselocale(before);
        }
    }
    terminal_widths(const terminal_widths&) = delete;
    terminal_widths& operator=(const terminal_widths&) = delete;

    // Two columns for a wide character (of the East Asian scripts, an emoji), none for a
    // combining mark or another character of no width, one for any other. A byte that starts
    // no well-formed character, and a character that wcwidth does not take for printable (a
    // control character), take one each.
    shown_character first_of(std::string_view text) const
    {
        const utf8_character next = first_character(text);
        if (next.length == 0) {
            return {};
        }
        const int width = before != locale_t{} ? ::wcwidth(static_cast<wchar_t>(next.code)) : 1;
        return {next.length, width < 0 ? std::size_t{1} : static_cast<std::size_t>(width)};
    }

private:
    locale_t before;
};

} // namespace

std::size_t columns(std::string_view text)
{
    const terminal_widths widths;
    std::size_t taken = 0;
    while (!text.empty()) {
        const shown_character next = widths.first_of(text);
        taken += next.columns;
        text.remove_prefix(next.length);
    }
    return taken;
}

std::string padded(std::string_view text, std::size_t to)
{
    const std::size_t used = columns(text);
    // At least one space is added, even to text that is too wide, so that what follows stays
    // apart.
    return std::string(text) + std::string(used < to ? to - used : 1, ' ');
}

std::string cut_to(std::string_view line, std::size_t width)
{
    if (columns(line) <= width) {
        return std::string(line);
    }
    // The ellipsis takes a column of its own.
    const std::size_t room = width > 0 ? width - 1 : 0;
    const terminal_widths widths;
    std::string cut;
    std::size_t taken = 0;
    while (!line.empty()) {
        const shown_character next = widths.first_of(line);
        if (taken + next.columns > room) {
            break;
        }
        cut.append(line.substr(0, next.length));
        taken += next.columns;
        line.remove_prefix(next.length);
    }
    return cut.append(ellipsis);
}

// Leading spaces stay, later runs shrink to one, and a word wider than the width is left whole.
// With width 7 and a continuation of four spaces, "  aa bb cc" gives "  aa bb" and "    cc".
std::string wrapped(std::string_view line, std::size_t width, std::string_view continuation)
{
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    std::string text;
    std::string current(line.substr(0, indent));
    bool has_a_word = false;
    line.remove_prefix(indent);
    while (!line.empty()) {
        const std::size_t end = std::min(line.find(' '), line.size());
        const std::string_view word = line.substr(0, end);
        line.remove_prefix(std::min(end + 1, line.size()));
        if (word.empty()) {
            continue;
        }
        // Without has_a_word, a long first word would leave a line of nothing but the indent.
        if (has_a_word && columns(current) + 1 + columns(word) > width) {
            text += current + "\n";
            current = continuation;
        } else if (has_a_word) {
            current += ' ';
        }
        current += word;
        has_a_word = true;
    }
    return text + current + "\n";
}

std::string folded(std::string_view line, std::size_t width, std::string_view continuation)
{
    if (columns(line) <= width) {
        return std::string(line) + "\n";
    }
    const std::string lines = wrapped(line, width, continuation);
    std::string shown;
    for (std::string_view rest = lines; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        shown += cut_to(rest.substr(0, end), width) + "\n";
        rest.remove_prefix(end + 1);
    }
    return shown;
}

// The search does not step back after a cut, so removing "ab" from "aabb" leaves "ab". An empty
// what would keep the loop from ending.
std::string without(std::string text, std::string_view what)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

std::string lines_from(std::string_view text, std::size_t from, std::size_t count)
{
    std::size_t begin = 0;
    if (from > 0 && !text.empty()) {
        // Searching from the byte before from makes a newline at from belong to the line it ends:
        // in "ab\ncd\n", 2 starts at "ab" and 3 at "cd".
        const std::size_t before = text.rfind('\n', std::min(from, text.size()) - 1);
        begin = before == std::string_view::npos ? 0 : before + 1;
    }
    std::string lines;
    for (std::size_t taken = 0; taken < count && begin < text.size(); ++taken) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.append(text.substr(begin, end - begin)).append("\n");
        begin = end + 1;
    }
    return lines;
}

std::string indented(std::string_view text, std::string_view indent)
{
    std::string shown;
    while (!text.empty()) {
        // With no newline left, npos is clipped to the last byte, so the final line is taken whole
        // and gains no newline.
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        shown.append(indent).append(text.substr(0, end));
        text.remove_prefix(end);
    }
    return shown;
}

} // namespace text
