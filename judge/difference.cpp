#include "difference.hpp"

#include "text/text.hpp"
#include "text/units.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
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
// What a window of any width reads of a line from its start: whether the line fits, and if not,
// as much of it as the window shows.
constexpr std::size_t kept_head = widest_window + 2;

// The columns that the bytes begin .. end of a line take when shown.
std::size_t width(std::string_view line, std::size_t begin, std::size_t end)
{
    std::size_t columns = 0;
    for (std::size_t i = begin; i < end && i < line.size(); ++i) {
        columns += text::visible(line[i]).width;
    }
    return columns;
}

// How many lines a text has, each with its newline but perhaps the last.
std::size_t count_of_lines(std::string_view text)
{
    const auto newlines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return newlines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// The last line of a text that is not empty, with its newline if it has one.
std::string_view last_line(std::string_view text)
{
    const std::size_t newline = text.substr(0, text.size() - 1).rfind('\n');
    return text.substr(newline == std::string_view::npos ? 0 : newline + 1);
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
        std::min(line_width > taken + narrowest_window ? line_width - taken : narrowest_window,
                 widest_window);
    return {columns, std::min(most_lead, columns * 2 / 3)};
}

// The bytes of a line that the window keeps besides its head, with the difference at column: a
// window starts at most most_lead columns before it (and reads one more byte before that to
// tell), and shows at most widest_window columns from there, reading two more to tell whether
// the rest fits.
struct kept_part {
    std::size_t from;
    std::size_t end;
};

kept_part kept_around(std::size_t column)
{
    const std::size_t before = most_lead + 1;
    return {column > kept_head + before ? column - before : kept_head, column + widest_window + 2};
}

std::string kept_of(std::string_view line, kept_part part)
{
    std::string kept(line.substr(0, kept_head));
    if (line.size() > part.from) {
        kept += line.substr(part.from, part.end - part.from);
    }
    const bool end_kept =
        line.size() <= kept_head || (line.size() > part.from && line.size() <= part.end);
    if (!end_kept) {
        kept += line.back();
    }
    return kept;
}

// The lines first .. end of a text that a difference shows, at most most_lines of them, line
// first starting at the byte start.
shown_text shown_of(std::string_view text, std::size_t start, std::size_t first, std::size_t end,
                    kept_part part)
{
    shown_text shown{.size = text.size()};
    const std::size_t last = std::min(end, first + most_lines);
    for (std::size_t i = first; i < last; ++i) {
        const std::string_view line = line_from(text, start);
        shown.lines.push_back(kept_of(line, part));
        start += line.size();
    }
    shown.more_lines = end > last ? end - last : 0;
    return shown;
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

// The shown lines of one text, the first of them line first + 1, or the end of the text.
std::string region(std::string_view indent, std::string_view label, const shown_text& text,
                   std::size_t first, std::size_t start, std::size_t window,
                   std::string_view caret_line)
{
    if (text.lines.empty()) {
        return unnumbered(indent, label, end_of_text);
    }
    std::string shown_region;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        shown_region +=
            labelled(indent, label, first + i + 1, shown_line(text.lines[i], start, window));
        if (i == 0 && !caret_line.empty()) {
            shown_region += caret_line;
        }
    }
    const std::size_t more = text.more_lines;
    if (more > 0) {
        shown_region += unnumbered(indent,
                                   "",
                                   std::string(cut) + " and " + std::to_string(more) +
                                       " more line" + (more > 1 ? "s" : ""));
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

difference_window window_of(std::string_view expected, std::string_view actual)
{
    difference_window window{.where = first_difference(expected, actual)};
    const std::size_t first = window.where.line - 1;
    const std::size_t column = window.where.column - 1;
    const std::size_t start = window.where.offset - column; // of that line, in both texts

    // The lines after the difference that both texts end with are left out.
    std::size_t wanted_end = count_of_lines(expected);
    std::size_t got_end = count_of_lines(actual);
    std::string_view wanted = expected;
    std::string_view got = actual;
    while (wanted_end > first + 1 && got_end > first + 1 && last_line(wanted) == last_line(got)) {
        wanted.remove_suffix(last_line(wanted).size());
        got.remove_suffix(last_line(got).size());
        --wanted_end;
        --got_end;
    }

    const kept_part part = kept_around(column);
    window.left_out = part.from - kept_head;
    if (first > 0) {
        window.line_before = kept_of(last_line(expected.substr(0, start)), part);
    }
    window.expected = shown_of(expected, start, first, wanted_end, part);
    window.actual = shown_of(actual, start, first, got_end, part);
    return window;
}

std::string difference(const difference_window& window, std::string_view indent,
                       std::size_t line_width)
{
    const place& where = window.where;
    const std::size_t first = where.line - 1;
    // The column in the kept bytes of each line.
    const std::size_t column = where.column - 1 - window.left_out;
    const std::vector<std::string>& got = window.actual.lines;
    const std::vector<std::string>& wanted = window.expected.lines;
    const std::string_view line = got.empty() ? std::string_view() : got.front();
    const std::string_view other = wanted.empty() ? std::string_view() : wanted.front();
    const window_size size = window_within(line_width, indent);
    const std::size_t start = window_start(line, other, column, size);
    std::string caret;
    if (!got.empty()) {
        const std::size_t columns = width(line, start, column) + (start > 0 ? 1 : 0);
        caret = unnumbered(indent, "", std::string(columns, ' ') + "^");
    }

    const std::string got_size = window.got_more_than > 0
                                     ? "more than " + text::bytes(window.got_more_than)
                                     : std::to_string(window.actual.size);
    std::string report = std::string(indent) + "at line " + std::to_string(where.line) +
                         ", column " + std::to_string(where.column) + " (byte " +
                         std::to_string(where.offset) + "); expected " +
                         std::to_string(window.expected.size) + " bytes, got " + got_size + "\n";
    if (window.line_before) {
        report += labelled(indent, "", first, shown_line(*window.line_before, start, size.columns));
    }
    report += region(indent, "expected", window.expected, first, start, size.columns, "");
    report += region(indent, "actual", window.actual, first, start, size.columns, caret);
    return report;
}

std::string difference(std::string_view expected, std::string_view actual, std::string_view indent,
                       std::size_t width)
{
    if (expected == actual) {
        return "";
    }
    return difference(window_of(expected, actual), indent, width);
}

bool well_formed(const difference_window& window)
{
    const place& where = window.where;
    // No text is anywhere near as long: what follows cannot overflow.
    constexpr std::size_t longest_text = std::numeric_limits<std::size_t>::max() / 4;
    const bool placed = where.line >= 1 && where.column >= 1 && where.line <= where.offset + 1 &&
                        where.column <= where.offset + 1 &&
                        where.offset <= std::min(window.expected.size, window.actual.size) &&
                        where.offset <= longest_text;
    if (!placed) {
        return false;
    }
    const kept_part part = kept_around(where.column - 1);
    const std::size_t longest_line = kept_head + (part.end - part.from) + 1;
    const auto line_fits = [&](const std::string& line) { return line.size() <= longest_line; };
    const auto text_fits = [&](const shown_text& text) {
        return text.lines.size() <= most_lines &&
               std::all_of(text.lines.begin(), text.lines.end(), line_fits);
    };
    return window.left_out == part.from - kept_head &&
           window.line_before.has_value() == (where.line > 1) &&
           (!window.line_before || line_fits(*window.line_before)) && text_fits(window.expected) &&
           text_fits(window.actual);
}

std::size_t size_of(const difference_window& window)
{
    std::size_t size = window.line_before ? window.line_before->size() : 0;
    for (const shown_text* text : {&window.expected, &window.actual}) {
        for (const std::string& line : text->lines) {
            size += line.size();
        }
    }
    return size;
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
