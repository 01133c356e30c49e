#include "sessions.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace examples {

namespace {

// The marks of what the program does not print itself.
constexpr std::string_view note_open = "\xe2\x9f\xa8";
constexpr std::string_view note_close = "\xe2\x9f\xa9";
constexpr std::string_view no_final_newline = "\xe2\x9f\xa8"
                                              "no final newline"
                                              "\xe2\x9f\xa9";
constexpr std::string_view no_enter = "\xe2\x9f\xa8"
                                      "no Enter"
                                      "\xe2\x9f\xa9";
// What a session's heading stands between.
constexpr std::string_view rule = "\xe2\x94\x80\xe2\x94\x80";
// The widest line of the page, in columns, where the page itself breaks the lines.
constexpr std::size_t width = 80;
// How many sessions a page shows at most, and in how many lines: a longer session than the first
// is left out.
constexpr std::size_t most_sessions = 3;
constexpr std::size_t most_page_lines = 90;
// How many lines of a session show at most, and of a file it leaves.
constexpr std::size_t most_lines = 60;
constexpr std::size_t most_file_lines = 4;
// How many lines the typed input of a dialogue takes at most, and how much of a binary file shows.
constexpr std::size_t most_typed_lines = 5;
constexpr std::size_t most_file_bytes = 16;
constexpr std::string_view label = "typed at once: ";
const std::string how_to_read =
    "What is typed stands between " + std::string(typed_open) + " and " + std::string(typed_close) +
    ", a line ended by Enter each; " + std::string(note_open) + std::string(text::ellipsis) +
    std::string(note_close) + " marks what the program does not print.";

std::string note(std::string_view text)
{
    return std::string(note_open) + std::string(text) + std::string(note_close);
}

std::string counted(std::size_t count, std::string_view what)
{
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// The lines of the text, the last one counted whether or not it ends with a newline.
std::size_t line_count(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.empty() || text.ends_with('\n') ? 0 : 1);
}

bool printable(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
}

bool is_text(std::string_view bytes)
{
    return std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return printable(c) || c == '\n' || c == '\t'; });
}

// What the program prints, as it prints it, except a byte that a terminal would not show as a
// character: that shows as text::visible shows it.
std::string as_printed(std::string_view output)
{
    std::string shown;
    for (const char c : output) {
        shown += printable(c) || c == '\n' || c == '\t' ? std::string(1, c) : text::visible(c).text;
    }
    return shown;
}

// Each line of what is typed between its marks, ⟪4⟫ for "4" and Enter; a last line without its
// newline is followed by ⟨no Enter⟩. A space shows as a space, and a byte outside printable
// ASCII as text::visible shows it.
std::vector<std::string> typed_lines(std::string_view typed, style how)
{
    std::vector<std::string> lines;
    while (!typed.empty()) {
        const std::size_t newline = std::min(typed.find('\n'), typed.size());
        std::string inside;
        for (const char c : typed.substr(0, newline)) {
            inside += c == ' ' ? " " : text::visible(c).text;
        }
        std::string line = std::string(typed_open) + inside + std::string(typed_close);
        lines.push_back(how.bold ? "\033[1m" + line + "\033[22m" : line);
        if (newline == typed.size()) {
            lines.back() += no_enter;
        }
        typed.remove_prefix(std::min(newline + 1, typed.size()));
    }
    return lines;
}

// The answers of a step-by-step row each after the output that asks for it, each typed line
// ended as a terminal echoes Enter, and a mark where the output ends without a newline.
std::string stepwise(const tables::row& row, style how)
{
    std::string shown;
    std::string_view last_printed;
    for (const tables::step& step : row.steps) {
        shown += as_printed(step.output);
        last_printed = step.output.empty() ? last_printed : step.output;
        if (!step.answer.empty()) {
            shown += text::joined(typed_lines(step.answer, how), "\n");
            shown += step.answer.ends_with('\n') ? "\n" : "";
            last_printed = {};
        }
    }
    shown += as_printed(row.rest);
    last_printed = row.rest.empty() ? last_printed : std::string_view(row.rest);
    if (!last_printed.empty() && !last_printed.ends_with('\n')) {
        shown += no_final_newline;
    }
    return shown;
}

// A dialogue's whole input, typed before the program prints anything, on lines of its own.
std::string typed_at_once(std::string_view input, style how)
{
    if (input.empty()) {
        return "nothing typed\n";
    }
    const std::vector<std::string> plain = typed_lines(input, {});
    const std::vector<std::string> shown = typed_lines(input, how);
    std::string typed(label);
    std::size_t used = label.size();
    std::size_t lines = 1;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const std::size_t columns = text::columns(plain[i]);
        if (used > label.size() && used + 1 + columns > width) {
            const std::string indent(label.size(), ' ');
            if (++lines > most_typed_lines) {
                return typed + "\n" + indent + std::string(text::ellipsis) + " and " +
                       std::to_string(plain.size() - i) + " more lines typed\n";
            }
            typed += "\n" + indent;
            used = label.size();
        } else if (used > label.size()) {
            typed += ' ';
            ++used;
        }
        typed += shown[i];
        used += columns;
    }
    return typed + "\n";
}

std::string dialogue(const tables::row& row, style how)
{
    const std::string output = row.output();
    std::string shown = typed_at_once(row.input(), how) + as_printed(output);
    if (output.empty()) {
        shown += note("it prints nothing");
    } else if (!output.ends_with('\n')) {
        shown += no_final_newline;
    }
    return shown;
}

// At most most_lines lines of the text, each with its newline.
std::string at_most_lines(const std::string& text)
{
    const std::size_t lines = line_count(text);
    if (lines <= most_lines) {
        return text.ends_with('\n') ? text : text + "\n";
    }
    return text::lines_from(text, 0, most_lines) +
           note(std::string(text::ellipsis) + " and " + std::to_string(lines - most_lines) +
                " more lines") +
           "\n";
}

// What the row sets up before the program starts, where it does.
std::string settings(const tables::row& row)
{
    std::string notes;
    if (row.prepare) {
        notes += note("it starts in a folder that holds files already") + "\n";
    }
    if (!row.input_path.empty()) {
        notes += note("standard input is " + row.input_path) + "\n";
    }
    if (!row.output_path.empty()) {
        notes += note("standard output goes to " + row.output_path) + "\n";
    }
    for (const int closed : row.closed) {
        notes += note("it starts with its descriptor " + std::to_string(closed) + " closed") + "\n";
    }
    return notes;
}

// A file that the row expects the program to leave: the first lines of a text, the first bytes
// of another.
std::string file_left(const tables::file& file)
{
    const std::string_view bytes = file.bytes;
    std::string what = "it leaves the file " + file.name + ", " + counted(bytes.size(), "byte");
    if (!is_text(bytes)) {
        const std::string_view first = bytes.substr(0, most_file_bytes);
        std::string shown;
        for (const char c : first) {
            shown += text::visible(c).text;
        }
        what += first.size() < bytes.size() ? ", the first " + std::to_string(first.size()) : "";
        return note(what + ":") + "\n  " + shown + "\n";
    }
    const std::size_t lines = line_count(bytes);
    if (lines > most_file_lines) {
        what +=
            ", " + std::to_string(lines) + " lines, the first " + std::to_string(most_file_lines);
    }
    return note(what + ":") + "\n" +
           text::indented(text::lines_from(bytes, 0, most_file_lines), "  ");
}

// What the row expects besides standard output.
std::string endings(const tables::row& row)
{
    std::string notes;
    if (row.status != 0) {
        notes += note("exit status " + std::to_string(row.status)) + "\n";
    }
    if (!row.errors.empty()) {
        notes += note("on standard error") + "\n" + text::indented(as_printed(row.errors), "  ");
    }
    for (const tables::file& file : row.files) {
        notes += file_left(file);
    }
    return notes;
}

std::string readable(std::string name)
{
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

bool set_up(const tables::row& row)
{
    return row.prepare || !row.input_path.empty() || !row.output_path.empty() ||
           !row.closed.empty();
}

} // namespace

bool showable(const tables::row& row)
{
    return !row.output_from;
}

std::string session(const tables::row& row, style how)
{
    const std::string shown = row.step_by_step ? stepwise(row, how) : dialogue(row, how);
    return std::string(rule) + " " + readable(row.name) + " " + std::string(rule) + "\n" +
           settings(row) + at_most_lines(shown) + endings(row);
}

std::vector<const tables::row*> chosen(const std::vector<const tables::row*>& rows,
                                       std::size_t most)
{
    std::vector<const tables::row*> shown;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown), [](const tables::row* row) {
        return showable(*row);
    });
    const auto order = [](const tables::row* row) {
        const std::size_t size = row->step_by_step ? 0 : row->input().size() + row->output().size();
        return std::tuple(!row->step_by_step, set_up(*row), size);
    };
    std::stable_sort(shown.begin(), shown.end(), [&](const tables::row* a, const tables::row* b) {
        return order(a) < order(b);
    });
    shown.resize(std::min(shown.size(), most));
    return shown;
}

std::string page(std::string_view program, std::string_view folder,
                 const std::vector<const tables::row*>& rows, style how)
{
    std::vector<const tables::row*> required;
    std::copy_if(rows.begin(),
                 rows.end(),
                 std::back_inserter(required),
                 [](const tables::row* row) { return row->kind.is_required(); });
    const auto can_show = static_cast<std::size_t>(std::count_if(
        required.begin(), required.end(), [](const tables::row* row) { return showable(*row); }));
    std::vector<std::string> sessions;
    std::size_t lines = 0;
    for (const tables::row* row : chosen(required, most_sessions)) {
        std::string shown = session(*row, how);
        lines += line_count(shown);
        if (!sessions.empty() && lines > most_page_lines) {
            break;
        }
        sessions.push_back(std::move(shown));
    }

    const std::string name(program);
    std::string text;
    if (!sessions.empty()) {
        const std::string which =
            sessions.size() == can_show
                ? (can_show == 1 ? "the session" : "the " + counted(can_show, "session"))
                : std::to_string(sessions.size()) + " of the " + counted(can_show, "session");
        text += text::wrapped(name + ": " + which + " that its tables pin. " + how_to_read, width);
    }
    for (const std::string& shown : sessions) {
        text += "\n" + shown;
    }
    if (can_show > sessions.size()) {
        text +=
            "\n" + text::wrapped(counted(can_show - sessions.size(), "more session") +
                                     " in tables/" + std::string(folder) + "/; ./check --program " +
                                     name + " builds it and runs every row of its tables.",
                                 width);
    }
    if (const std::size_t hidden = required.size() - can_show; hidden > 0) {
        text += (text.empty() ? "" : "\n") +
                text::wrapped((text.empty() ? name + ": " : "") + counted(hidden, "session") +
                                  " of its tables cannot be shown here: " +
                                  (hidden == 1 ? "it builds its" : "they build their") +
                                  " expected output at run time from what the program prints.",
                              width);
    }
    return text;
}

} // namespace examples
