/*
 * Turns the failures of a judged run into short hints on the likely mistake. hints_for is the
 * entry: it first asks about the run as a whole (a stalled prompt, lost output, the exit status,
 * output sent to standard error), then about each pair of compared texts. For a pair, text_hint
 * tries its hint functions in order and takes the first answer. Those functions return nullopt
 * unless the difference fits their pattern, and several of them rest on where_they_differ, which
 * finds the first differing line of both texts.
 */
#include "checking/hints.hpp"

#include "judge/difference.hpp"
#include "text/text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace check {

namespace {

// Where two texts first differ, and the line of each that holds that place.
struct first_difference {
    // Counted in bytes from the start of the text, while column() counts from the start of the
    // line; both begin at 0.
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t line_start = 0; // the same in both texts, which are the same before offset
    std::string expected_line;  // from line_start to its newline, included
    std::string actual_line;
    std::size_t column() const { return offset - line_start; }
};

first_difference where_they_differ(std::string_view expected, std::string_view actual)
{
    const judge::place at = judge::first_difference(expected, actual);
    // judge's column counts from 1, hence the + 1: offset 10 at column 4 gives a line that starts
    // at 7, and column() then gives 3.
    const std::size_t line_start = at.offset + 1 - at.column;
    return {.offset = at.offset,
            .line = at.line,
            .line_start = line_start,
            .expected_line = std::string(judge::line_from(expected, line_start)),
            .actual_line = std::string(judge::line_from(actual, line_start))};
}

std::string in_quotes(std::string_view text)
{
    return "\"" + text::escaped(text) + "\"";
}

// Where on its line the first difference is, for a person: after the few characters before it,
// from the start of a word.
std::string place_of(const first_difference& where)
{
    constexpr std::size_t most = 16;
    const std::string_view before = std::string_view(where.expected_line).substr(0, where.column());
    const std::string line = "line " + std::to_string(where.line);
    if (before.empty()) {
        return "at the start of " + line;
    }
    // At most the last 16 characters are shown, and if that cut something off, the part up to the
    // first space goes too, since it may be half a word. "Enter the first number:" is cut to "he
    // first number:" and then to "first number:". Without a space in the 16 they are shown as they
    // are.
    std::string_view shown = before.substr(before.size() - std::min(before.size(), most));
    if (shown.size() < before.size() && shown.find(' ') != std::string_view::npos) {
        shown.remove_prefix(shown.find(' ') + 1);
    }
    return "after " + in_quotes(shown) + " on " + line;
}

// Works on its own copy of the text. at must not lie beyond the end, or erase throws, so
// space_hint compares the column with the line's size first.
std::string erased(std::string text, std::size_t at)
{
    return text.erase(at, 1);
}

bool is_letter(char c)
{
    // As with isdigit, a negative char must not reach std::isalpha.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The word of letters that holds the byte at offset.
std::string word_at(std::string_view text, std::size_t offset)
{
    // Grows in both directions from offset, so a difference in the middle of a word still gives
    // the whole word. It is empty when no letter stands at offset or just before it.
    std::size_t begin = offset;
    while (begin > 0 && is_letter(text[begin - 1])) {
        --begin;
    }
    std::size_t end = offset;
    while (end < text.size() && is_letter(text[end])) {
        ++end;
    }
    return std::string(text.substr(begin, end - begin));
}

bool in_a_number(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.';
}

// A number as printed: an optional minus, digits, and an optional point with digits after it.
struct printed_number {
    std::string text;
    // Parsed from text, and used to print the number again with another count of decimals.
    double value = 0;
    std::size_t decimals = 0;   // digits after the point
    bool zero_fraction = false; // every digit after the point a 0
};

// Takes the longest run of digits and points from begin, after an optional minus, and gives
// nothing unless all of it is one number. From "-3.50 cm" it reads "-3.50" with 2 decimals. begin
// may equal the line's size, which gives none, but must not exceed it.
std::optional<printed_number> number_in(std::string_view line, std::size_t begin)
{
    std::size_t end = begin < line.size() && line[begin] == '-' ? begin + 1 : begin;
    while (end < line.size() && in_a_number(line[end])) {
        ++end;
    }
    printed_number number{std::string(line.substr(begin, end - begin))};
    const std::string_view digits = number.text.starts_with('-')
                                        ? std::string_view(number.text).substr(1)
                                        : std::string_view(number.text);
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    const auto parsed =
        std::from_chars(number.text.data(), number.text.data() + number.text.size(), number.value);
    // Refuses ".5", which has no digit before the point, and "1.2.3", whose fraction holds a
    // second point. The test of parsed.ptr makes sure that the value stands for the whole text and
    // not for its beginning.
    if (whole.empty() || fraction.find('.') != std::string_view::npos || parsed.ec != std::errc() ||
        parsed.ptr != number.text.data() + number.text.size()) {
        return std::nullopt;
    }
    number.decimals = fraction.size();
    // A number without a point has an empty fraction and does not count as a zero fraction: "2.00"
    // does, "2" does not.
    number.zero_fraction =
        !fraction.empty() && fraction.find_first_not_of('0') == std::string::npos;
    return number;
}

// The number printed with that many digits after the point.
std::string with_decimals(double value, std::size_t decimals)
{
    char shown[64];
    // This rounds as a program's own printf with %f does, so the result can be compared with
    // printed text character by character. snprintf cuts what does not fit, leaving at most 63
    // characters.
    std::snprintf(shown, sizeof shown, "%.*f", static_cast<int>(decimals), value);
    return shown;
}

std::string count_of_digits(std::size_t count)
{
    return count == 0 ? "no digits" : count == 1 ? "1 digit" : std::to_string(count) + " digits";
}

// The pointer leads into result and is valid only as long as result is. It is null when no failure
// compares a text of that name, so callers must test it.
const judge::compared_texts* texts_of(const judge::outcome& result, std::string_view what)
{
    for (const judge::failure& failure : result.failures) {
        if (failure.texts && failure.texts->what == what) {
            return &*failure.texts;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> space_hint(const judge::compared_texts& texts)
{
    const first_difference where = where_they_differ(texts.expected, texts.actual);
    const std::size_t column = where.column();
    const std::string& wanted = where.expected_line;
    const std::string& got = where.actual_line;
    // One space is missing if taking it out of the expected line gives the printed one: "Sum: 5"
    // and "Sum:5" first differ at column 4, where the expected line has its space. The next test
    // is the same with the two lines swapped. Both come before the looser test below because they
    // can name the place.
    if (column < wanted.size() && wanted[column] == ' ' && erased(wanted, column) == got) {
        return texts.what + " lacks a space " + place_of(where);
    }
    if (column < got.size() && got[column] == ' ' && erased(got, column) == wanted) {
        return texts.what + " has a space too many " + place_of(where);
    }
    // Covers several spaces missing or added on the line. Without the first condition, two equal
    // texts would get this hint too.
    if (wanted != got && text::without(wanted, " ") == text::without(got, " ")) {
        return "line " + std::to_string(where.line) + " of " + texts.what +
               " differs from the expected line only in its spaces";
    }
    return std::nullopt;
}

std::optional<std::string> final_newline_hint(const judge::compared_texts& texts)
{
    const std::string& expected = texts.expected;
    const std::string& actual = texts.actual;
    // The whole texts are compared, so the hint is given only if the newline is the sole
    // difference.
    if (expected == actual + "\n") {
        return texts.what + " lacks the newline at its end: end the last line with \\n";
    }
    if (actual == expected + "\n") {
        return texts.what + " ends with a newline too many";
    }
    return std::nullopt;
}

std::optional<std::string> line_ending_hint(const judge::compared_texts& texts)
{
    const std::string& actual = texts.actual;
    if (actual.find("\r\n") == std::string::npos) {
        return std::nullopt;
    }
    std::string ended;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Drops a carriage return only where a newline follows. One that stands alone stays in the
        // text and makes the comparison below fail.
        if (!(actual[i] == '\r' && i + 1 < actual.size() && actual[i + 1] == '\n')) {
            ended += actual[i];
        }
    }
    // Any further difference rules the hint out, as correcting the line endings alone would not
    // make the output right.
    if (ended != texts.expected) {
        return std::nullopt;
    }
    return texts.what + " ends its lines with \\r\\n (a carriage return before each newline) " +
           "where \\n alone is expected";
}

std::optional<std::string> letter_case_hint(const judge::compared_texts& texts)
{
    // Equal texts are turned away first: they would pass the comparison in lower case, and there
    // would be no differing word to show.
    if (texts.expected == texts.actual ||
        text::lowered(texts.expected) != text::lowered(texts.actual)) {
        return std::nullopt;
    }
    const first_difference where = where_they_differ(texts.expected, texts.actual);
    return texts.what + " differs only in the case of letters, first on line " +
           std::to_string(where.line) + ": " + in_quotes(word_at(texts.actual, where.offset)) +
           " where " + in_quotes(word_at(texts.expected, where.offset)) + " is expected";
}

// Compares the two numbers at the first difference. With "Average: 2.50" expected and "Average:
// 2.00" printed, the lines part at column 11; begin goes back to 9, where both numbers start, and
// 2.50 and 2.00 are read from there.
std::optional<std::string> number_format_hint(const judge::compared_texts& texts)
{
    const first_difference where = where_they_differ(texts.expected, texts.actual);
    std::size_t begin = where.column();
    // Looking back in the expected line serves both, since the lines are the same before the
    // column.
    while (begin > 0 && in_a_number(where.expected_line[begin - 1])) {
        --begin;
    }
    if (begin > 0 && where.expected_line[begin - 1] == '-') {
        --begin;
    }
    const auto wanted = number_in(where.expected_line, begin);
    const auto got = number_in(where.actual_line, begin);
    // The rest of the line after each number must agree, or the number's format would not explain
    // the whole difference on this line.
    if (!wanted || !got ||
        where.expected_line.substr(begin + wanted->text.size()) !=
            where.actual_line.substr(begin + got->text.size())) {
        return std::nullopt;
    }
    const std::string shown = got->text + " where " + wanted->text + " is expected";
    // The printed number must have nothing but zeros after its point and equal the expected one
    // with its fraction cut off: 2.50 truncated is 2, which with two decimals is the "2.00" that
    // was printed. An expected 3.00 is excluded, as it has no fraction to lose.
    const bool fraction_lost = got->zero_fraction && wanted->decimals > 0 &&
                               !wanted->zero_fraction &&
                               with_decimals(std::trunc(wanted->value), got->decimals) == got->text;
    if (fraction_lost) {
        return shown +
               ": the fraction is lost, as when two whole numbers are divided (int / int) " +
               "before the result becomes a float";
    }
    // Rounding is tried both ways, for too few digits and for too many: 3.1 for 3.14 matches when
    // the expected value is rounded to one digit, 3.1416 for 3.14 when the printed value is
    // rounded to two.
    if (got->decimals != wanted->decimals &&
        (with_decimals(wanted->value, got->decimals) == got->text ||
         with_decimals(got->value, wanted->decimals) == wanted->text)) {
        return shown + ": the same number with " + count_of_digits(got->decimals) +
               " after the point instead of " + count_of_digits(wanted->decimals);
    }
    return std::nullopt;
}

std::optional<std::string> text_hint(const judge::compared_texts& texts)
{
    // The first function that answers ends the search, so a pair of texts gets one hint at most.
    // All of them must share one signature to stand in this list.
    for (const auto hint :
         {line_ending_hint, final_newline_hint, space_hint, letter_case_hint, number_format_hint}) {
        if (std::optional<std::string> found = hint(texts)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> standard_error_hint(const judge::outcome& result)
{
    const judge::compared_texts* output = texts_of(result, "standard output");
    const judge::compared_texts* errors = texts_of(result, "standard error");
    // Both streams must have failed, with standard output empty and standard error holding exactly
    // the text expected on the other. A partial mix-up gets no hint here.
    if (output == nullptr || errors == nullptr || !output->actual.empty() ||
        errors->actual != output->expected) {
        return std::nullopt;
    }
    return std::string("what standard output should get went to standard error: print it with ") +
           "printf or puts, not fprintf(stderr, ...)";
}

std::optional<std::string> exit_status_hint(const tables::row& row, const judge::outcome& result)
{
    // A sanitizer that stops the program sets the status itself.
    if (!result.status_differs || row.status != 0 || result.status == 0 ||
        !result.sanitizer_report.empty()) {
        return std::nullopt;
    }
    return "exit status " + std::to_string(result.status) +
           " where 0 is expected: main must be int main and return 0 (void main ends with " +
           "whatever number was left behind)";
}

std::optional<std::string> lost_output_hint(const judge::outcome& result)
{
    const runner::ending how = result.ending;
    // Stopped means that a time limit or another limit ended the run, or a signal did; a program
    // that ended by itself has had its buffers written out if it returned from main.
    const bool stopped = how == runner::ending::wall_time || how == runner::ending::cpu_time ||
                         result.stopped_at_a_limit() || result.signal != 0;
    const judge::compared_texts* printed = texts_of(result, "standard output");
    // A stalled step is left to prompt_hint, which can name the prompt that was awaited. Where no
    // output was expected, none can have been lost.
    if (!stopped || result.stalled_step >= 0 || printed == nullptr || !printed->actual.empty() ||
        printed->expected.empty()) {
        return std::nullopt;
    }
    return std::string("nothing reached standard output before the program was stopped: what ") +
           "it had not yet written out is lost when it is stopped (printf keeps its text in a " +
           "buffer until a newline on a terminal, fflush(stdout) or the program's end), so its " +
           "prompts may well be right, and the fault what kept it from ending";
}

std::optional<std::string> prompt_hint(const tables::row& row, const judge::outcome& result)
{
    // A negative stalled_step means that no step stalled. It is ruled out before the cast to an
    // unsigned type, and the comparison with the size keeps the index within row.steps.
    if (result.stalled_step < 0 ||
        static_cast<std::size_t>(result.stalled_step) >= row.steps.size()) {
        return std::nullopt;
    }
    const tables::step& step = row.steps[static_cast<std::size_t>(result.stalled_step)];
    return "the program waited for input before it printed " + in_quotes(step.output) +
           ": print each prompt before reading its answer" +
           (row.terminal ? "" : ", and fflush(stdout) after it, as its output goes to a pipe");
}

std::optional<std::string> other_program_hint(const tables::row& row, const std::string& printed,
                                              const std::vector<tables::table>& tables)
{
    // An empty output would match any row of another program that expects none for this input, and
    // so would say nothing about a swapped file.
    if (printed.empty()) {
        return std::nullopt;
    }
    const std::string input = row.input();
    for (const tables::table& table : tables) {
        for (const tables::row& other : table.rows) {
            // The input and the output must both match exactly, and the row must belong to another
            // program. Rows with output_from set are passed over before their output() is asked
            // for. The first match in the order of the tables is the one named.
            if (other.program != row.program && !other.output_from && other.input() == input &&
                other.output() == printed) {
                return "standard output is what " + other.program +
                       " prints for this input: does the file hold " + other.program + "?";
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> hints_for(const tables::row& row, const judge::outcome& result,
                                   const std::vector<tables::table>& tables)
{
    std::vector<std::string> hints;
    // An absent hint is skipped, so the functions' results can be passed in unchecked; the prefix
    // is added here alone.
    const auto add = [&](const std::optional<std::string>& hint) {
        if (hint) {
            hints.push_back("hint: " + *hint);
        }
    };
    add(prompt_hint(row, result));
    add(lost_output_hint(result));
    add(exit_status_hint(row, result));
    // Returns early because the comparisons below would describe the same mistake again, once for
    // each of the two streams.
    if (const auto misplaced = standard_error_hint(result)) {
        add(misplaced);
        return hints;
    }
    for (const judge::failure& failure : result.failures) {
        if (!failure.texts) {
            continue;
        }
        const judge::compared_texts& texts = *failure.texts;
        std::optional<std::string> other;
        // After a stall the output is only what came before the program waited, so it is not
        // compared with the full output of other programs.
        if (texts.what == "standard output" && result.stalled_step < 0) {
            other = other_program_hint(row, texts.actual, tables);
        }
        // If the output is that of another program, details of spaces or digits would mislead, so
        // that hint takes the place of text_hint.
        add(other ? other : text_hint(texts));
    }
    return hints;
}

} // namespace check
