#include "text.hpp"

#include <algorithm>
#include <cstdio>

namespace text {

namespace {

bool unprintable(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f;
}

std::string hex(char c)
{
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
    return code;
}

bool starts_character(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
}

} // namespace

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

std::size_t columns(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), starts_character));
}

std::string cut_to(std::string_view line, std::size_t width)
{
    if (columns(line) <= width) {
        return std::string(line);
    }
    std::string cut;
    std::size_t taken = 0;
    for (const char c : line) {
        if (starts_character(c) && ++taken == width) {
            break;
        }
        cut += c;
    }
    return cut.append(ellipsis);
}

std::string lines_from(std::string_view text, std::size_t from, std::size_t count)
{
    std::size_t begin = 0;
    if (from > 0 && !text.empty()) {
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
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        shown.append(indent).append(text.substr(0, end));
        text.remove_prefix(end);
    }
    return shown;
}

} // namespace text
