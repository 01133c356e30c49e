#include "difference.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace judge {

namespace {

constexpr std::string_view end_of_text = "\xe2\x9f\xa8"
                                         "end of the text"
                                         "\xe2\x9f\xa9";
constexpr std::string_view no_final_newline = "\xe2\x9f\xa8"
                                              "no final newline"
                                              "\xe2\x9f\xa9";
constexpr std::string_view nothing = "\xe2\x9f\xa8"
                                     "nothing"
                                     "\xe2\x9f\xa9";
constexpr std::string_view no_line = "\xe2\x9f\xa8"
                                     "no line here"
                                     "\xe2\x9f\xa9";
constexpr std::string_view cut = text::ellipsis;

// How many columns of the line before the first difference the window keeps, where it must cut:
// at most this many, and at most two thirds of the window.
constexpr std::size_t most_lead = 40;
// What a shown line takes besides its window: the label and the line's number, and an ellipsis
// at either end.
constexpr std::size_t label_columns = 16;
constexpr std::size_t ellipses = 2;
// The narrowest window, however narrow the width.
constexpr std::size_t narrowest_window = 24;
// How many lines of each text a difference shows at most.
constexpr std::size_t most_lines = 3;

// The columns that the bytes begin .. end of a line take when shown.
std::size_t width(std::string_view line, std::size_t begin, std::size_t end)
{
    std::size_t columns = 0;
    for (std::size_t i = begin; i < end && i < line.size(); ++i) {
        columns += text::visible(line[i]).width;
    }
    return columns;
}

// The lines of a text, each with its newline.
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// The columns of each line that a difference shows, from its window's start.
struct window_size {
    std::size_t columns;
    std::size_t lead;
};

window_size window_within(std::size_t line_width, std::string_view indent)
{
    const std::size_t taken = indent.size() + label_columns + ellipses;
    const std::size_t columns =
        line_width > taken + narrowest_window ? line_width - taken : narrowest_window;
    return {columns, std::min(most_lead, columns * 2 / 3)};
}

bool marked_unended(std::string_view line)
{
    return !line.empty() && line.back() != '\n';
}

// Whether the whole line fits the window, with its mark where it lacks a final newline. Every
// byte takes a column at least, so only the first window + 1 bytes can tell.
bool fits(std::string_view line, std::size_t window)
{
    const std::size_t mark = marked_unended(line) ? text::columns(no_final_newline) : 0;
    return width(line, 0, window + 1) + mark <= window;
}

// The first cell of the window that every shown line starts at, so that the column of the first
// difference stays in view. Before that column the two lines are the same.
std::size_t window_start(std::string_view line, std::string_view other, std::size_t column,
                         window_size size)
{
    const std::size_t window = size.columns;
    // The mark of a missing final newline stays in view where the line ends at the difference.
    const std::size_t mark = text::columns(no_final_newline);
    const std::size_t lead = marked_unended(line) || marked_unended(other)
                                 ? std::min(size.lead, window - mark)
                                 : size.lead;
    if ((fits(line, window) && fits(other, window)) ||
        (column <= lead && width(line, 0, column) <= lead)) {
        return 0;
    }
    if (other.size() > line.size()) {
        line = other;
    }
    std::size_t start = column;
    while (start > 0 && width(line, start - 1, column) <= lead) {
        --start;
    }
    return start;
}

// A line of a text as the report shows it, from the window's start, with a mark at the end of a
// text that has no final newline where the rest of the line leaves room for it.
std::string shown_line(std::string_view line, std::size_t start, std::size_t window)
{
    std::string text = start > 0 ? std::string(cut) : "";
    const std::string_view rest = line.substr(std::min(start, line.size()));
    if (fits(rest, window + 1)) {
        return text + text::visible(rest) +
               std::string(marked_unended(rest) ? no_final_newline : "");
    }
    std::size_t columns = 0;
    for (const char c : rest) {
        const text::shown_byte shown = text::visible(c);
        if (columns + shown.width > window) {
            break;
        }
        text += shown.text;
        columns += shown.width;
    }
    return text.append(cut);
}

std::string labelled(std::string_view indent, std::string_view label, std::size_t number,
                     const std::string& text)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%-9.9s%5zu  ", std::string(label).c_str(), number);
    return std::string(indent) + prefix + text + "\n";
}

std::string unnumbered(std::string_view indent, std::string_view label, std::string_view text)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%-9.9s%5s  ", std::string(label).c_str(), "");
    return std::string(indent) + prefix + std::string(text) + "\n";
}

// The lines first .. end of one text, at most most_lines of them, or what stands there instead.
std::string region(std::string_view indent, std::string_view label,
                   const std::vector<std::string_view>& lines, std::size_t first, std::size_t end,
                   std::size_t start, std::size_t window, std::string_view caret_line)
{
    if (first >= end) {
        return unnumbered(indent, label, first >= lines.size() ? end_of_text : no_line);
    }
    std::string shown_region;
    const std::size_t last = std::min(end, first + most_lines);
    for (std::size_t i = first; i < last; ++i) {
        shown_region += labelled(indent, label, i + 1, shown_line(lines[i], start, window));
        if (i == first && !caret_line.empty()) {
            shown_region += caret_line;
        }
    }
    if (last < end) {
        shown_region += unnumbered(indent,
                                   "",
                                   std::string(cut) + " and " + std::to_string(end - last) +
                                       " more line" + (end - last > 1 ? "s" : ""));
    }
    return shown_region;
}

// The last few bytes of the line before offset, without the number that ends there: a number is
// what changes from row to row, as the sum before a missing newline does.
std::string_view context_before(std::string_view text, std::size_t offset)
{
    constexpr std::size_t most = 8;
    std::string_view context = text.substr(0, offset);
    const std::size_t newline = context.rfind('\n');
    context.remove_prefix(newline == std::string_view::npos ? 0 : newline + 1);
    while (!context.empty() &&
           std::string_view("0123456789.-").find(context.back()) != std::string_view::npos) {
        context.remove_suffix(1);
    }
    context.remove_prefix(context.size() - std::min(context.size(), most));
    return context;
}

} // namespace

std::string_view line_from(std::string_view text, std::size_t offset)
{
    const std::string_view rest = text.substr(std::min(offset, text.size()));
    const std::size_t newline = rest.find('\n');
    return newline == std::string_view::npos ? rest : rest.substr(0, newline + 1);
}

place first_difference(std::string_view expected, std::string_view actual)
{
    const auto [at_expected, at_actual] =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    place where;
    where.offset = static_cast<std::size_t>(at_expected - expected.begin());
    const std::string_view before = expected.substr(0, where.offset);
    where.line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const auto last_newline = before.rfind('\n');
    where.column =
        last_newline == std::string_view::npos ? where.offset + 1 : where.offset - last_newline;
    return where;
}

std::string difference(std::string_view expected, std::string_view actual, std::string_view indent,
                       std::size_t line_width)
{
    if (expected == actual) {
        return "";
    }
    const place where = first_difference(expected, actual);
    const std::vector<std::string_view> wanted = lines_of(expected);
    const std::vector<std::string_view> got = lines_of(actual);
    const std::size_t first = where.line - 1;

    // The lines after the difference that both texts end with are left out.
    std::size_t wanted_end = wanted.size();
    std::size_t got_end = got.size();
    while (wanted_end > first + 1 && got_end > first + 1 &&
           wanted[wanted_end - 1] == got[got_end - 1]) {
        --wanted_end;
        --got_end;
    }

    const std::size_t column = where.column - 1;
    const std::string_view line = first < got.size() ? got[first] : std::string_view();
    const std::string_view other = first < wanted.size() ? wanted[first] : std::string_view();
    const window_size size = window_within(line_width, indent);
    const std::size_t start = window_start(line, other, column, size);
    std::string caret;
    if (first < got.size()) {
        const std::size_t columns = width(got[first], start, column) + (start > 0 ? 1 : 0);
        caret = unnumbered(indent, "", std::string(columns, ' ') + "^");
    }

    std::string report =
        std::string(indent) + "at line " + std::to_string(where.line) + ", column " +
        std::to_string(where.column) + " (byte " + std::to_string(where.offset) + "); expected " +
        std::to_string(expected.size()) + " bytes, got " + std::to_string(actual.size()) + "\n";
    if (first > 0) {
        report += labelled(indent, "", first, shown_line(wanted[first - 1], start, size.columns));
    }
    report += region(indent, "expected", wanted, first, wanted_end, start, size.columns, "");
    report += region(indent, "actual", got, first, got_end, start, size.columns, caret);
    return report;
}

std::string brief_difference(std::string_view expected, std::string_view actual)
{
    constexpr std::size_t before = 3;
    constexpr std::size_t after = 12;
    const place where = first_difference(expected, actual);
    const std::size_t begin = where.offset - std::min(where.offset, before);
    const auto excerpt = [&](std::string_view text) {
        if (text.empty()) {
            return std::string(nothing);
        }
        if (begin >= text.size()) {
            return std::string(end_of_text);
        }
        const std::string_view part = text.substr(begin, where.offset - begin + after);
        std::string shown_part =
            (begin > 0 ? std::string(cut) : "") + "\"" + text::visible(part) + "\"";
        if (begin + part.size() < text.size()) {
            shown_part += cut;
        }
        return shown_part;
    };
    return std::to_string(where.line) + ":" + std::to_string(where.column) + " " + excerpt(actual) +
           ", expected " + excerpt(expected);
}

std::string change_at_first_difference(std::string_view expected, std::string_view actual)
{
    constexpr std::size_t most = 12;
    if (expected == actual) {
        return "";
    }
    const std::size_t offset = first_difference(expected, actual).offset;
    std::string_view wanted = line_from(expected, offset);
    std::string_view got = line_from(actual, offset);
    while (!wanted.empty() && !got.empty() && wanted.back() == got.back()) {
        wanted.remove_suffix(1);
        got.remove_suffix(1);
    }
    const auto shown = [](std::string_view part) {
        return "\"" + text::visible(part.substr(0, most)) + "\"";
    };
    return "after " + shown(context_before(expected, offset)) + ": expected " + shown(wanted) +
           ", got " + shown(got);
}

} // namespace judge
