/*
 * Turns what a run wrote to standard error into the facts a failure reports: an indented excerpt
 * of the sanitizer's report, a finding in a few words, and the source line at fault. Each function
 * searches the raw text by itself and shares no state. facts_of asks for the excerpt first and for
 * the other two only when it is not empty, so finding_in can assume that there is a report. The
 * environment built at the end sets how the sanitizers behave in the run that writes that text.
 */
#include "sanitizer_report.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <array>

namespace judge {

namespace {

// What the sanitizers' reports start with: AddressSanitizer and LeakSanitizer write
// "==PID==ERROR: ...", UndefinedBehaviorSanitizer "FILE:LINE:COLUMN: runtime error: ...".
constexpr std::array sanitizer_markers = {
    std::string_view("ERROR: AddressSanitizer"),
    std::string_view("ERROR: LeakSanitizer"),
    std::string_view(": runtime error: "),
};
// The widest line of a report's excerpt of what a program printed: a report wraps it within its
// own width.
constexpr std::size_t shown_width = 200;
// How many lines of a sanitizer's report a failure keeps.
constexpr std::size_t sanitizer_lines = 8;

// A frame of a stack as the sanitizers write it: "    #3 0x5640... in main FILE:LINE".
bool is_a_frame(std::string_view line)
{
    const std::size_t hash = line.find_first_not_of(' ');
    if (hash == std::string_view::npos || line[hash] != '#') {
        return false;
    }
    // At least one digit and then a space must follow the hash. A line that ends in its digits
    // gives npos here, which the size test rejects.
    const std::size_t after = line.find_first_not_of("0123456789", hash + 1);
    return after > hash + 1 && after < line.size() && line[after] == ' ';
}

// The slash ends the folder's name, so that /a/src does not match /a/src2/x.c. The caller has made
// sure that sources is not empty.
bool is_the_programs(std::string_view frame, const program_places& places)
{
    return frame.find(places.sources.string() + "/") != std::string_view::npos ||
           frame.find(places.executable_folder + "/") != std::string_view::npos;
}

// At most sanitizer_lines lines of the report from the start of the line that holds begin,
// each with its newline, the frames that are not the program's own left out.
std::string the_programs_lines(std::string_view errors, std::size_t begin,
                               const program_places& places)
{
    std::string kept;
    std::size_t count = 0;
    // A UBSan marker stands in mid-line, so the start moves back to take in the FILE:LINE before
    // it. On the first line rfind gives npos, and adding 1 wraps to 0.
    for (std::string_view rest = errors.substr(errors.rfind('\n', begin) + 1);
         !rest.empty() && count < sanitizer_lines;) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        // A last line without a newline has end equal to the size, and removing one character more
        // would be undefined.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Frames left out do not count, so a deep library stack cannot use up the lines kept.
        if (!is_a_frame(line) || is_the_programs(line, places)) {
            kept.append(line).append("\n");
            ++count;
        }
    }
    return kept;
}

} // namespace

std::string sanitizer_report_in(std::string_view errors, const program_places& places)
{
    std::size_t begin = std::string_view::npos;
    for (const std::string_view marker : sanitizer_markers) {
        // The earliest marker wins: npos is the largest value, so a marker not found never lowers
        // begin.
        begin = std::min(begin, errors.find(marker));
    }
    if (begin == std::string_view::npos) {
        return "";
    }
    std::string excerpt;
    // Without a source folder the program's frames cannot be told from others, so the lines are
    // kept unfiltered.
    if (places.sources.empty()) {
        excerpt = text::lines_from(errors, begin, sanitizer_lines);
    } else {
        excerpt = the_programs_lines(errors, begin, places);
        // The folders are cut only after the filter, which recognises frames by them.
        excerpt = text::without(std::move(excerpt), places.sources.string() + "/");
        excerpt = text::without(std::move(excerpt), places.executable_folder + "/");
    }
    return text::indented(text::safe_lines(excerpt, shown_width), "    ");
}

std::string first_source_line(std::string_view errors, const std::filesystem::path& sources)
{
    if (sources.empty()) {
        return "";
    }
    const std::string folder = sources.string() + "/";
    const std::size_t at = errors.find(folder);
    if (at == std::string_view::npos) {
        return "";
    }
    // With sources /s, "/s/a.c:17:5" leaves "a.c:17:5": name_end is 3, line_end is 6, and the
    // result is "a.c:17".
    const std::string_view place = errors.substr(at + folder.size());
    const std::size_t name_end = place.find(':');
    const std::size_t line_end = place.find_first_not_of("0123456789", name_end + 1);
    if (name_end == std::string_view::npos || line_end == name_end + 1) {
        return "";
    }
    return text::safe(place.substr(0, std::min(line_end, place.size())));
}

// The report names what was done ("ERROR: AddressSanitizer: stack-buffer-overflow on address
// ..."), then how ("WRITE of size 4 at ...").
std::string finding_in(std::string_view errors)
{
    struct kind {
        std::string_view marker;
        std::string_view finding;
    };
    constexpr std::array<kind, 9> kinds = {{
        {"stack-buffer-overflow", "outside an array"},
        {"global-buffer-overflow", "outside an array"},
        {"heap-buffer-overflow", "outside a block of memory"},
        {"stack-buffer-underflow", "outside an array"},
        {"heap-use-after-free", "a block of memory after it was freed"},
        {"stack-use-after-return", "a variable of a function that has returned"},
        {"stack-use-after-scope", "a variable after its scope ended"},
        {"dynamic-stack-buffer-overflow", "outside an array"},
        {"SEGV on unknown address", "memory that it does not have"},
    }};
    // The order of the table decides, not the order in the text.
    for (const kind& each : kinds) {
        const std::size_t at = errors.find(each.marker);
        if (at == std::string_view::npos) {
            continue;
        }
        if (each.marker.starts_with("SEGV")) {
            return "touches " + std::string(each.finding);
        }
        const std::string_view rest = errors.substr(at);
        // Whichever access is named first counts. A missing one is npos, so a report with only
        // WRITE gives "writes", and one with neither gives "reads".
        const bool writes = rest.find("WRITE of size") < rest.find("READ of size");
        return (writes ? "writes " : "reads ") + std::string(each.finding);
    }
    if (errors.find("attempting double-free") != std::string_view::npos) {
        return "frees a block of memory twice";
    }
    if (errors.find("stack-overflow") != std::string_view::npos) {
        return "overflows the stack";
    }
    if (errors.find("ERROR: LeakSanitizer") != std::string_view::npos) {
        return "leaves memory unfreed";
    }
    // Tested before the general runtime error below, which would match this text too.
    if (errors.find(": runtime error: index ") != std::string_view::npos &&
        errors.find(" out of bounds for type ") != std::string_view::npos) {
        return "indexes outside an array";
    }
    constexpr std::string_view runtime_error = ": runtime error: ";
    if (const std::size_t at = errors.find(runtime_error); at != std::string_view::npos) {
        const std::string_view what = errors.substr(at + runtime_error.size());
        return "undefined behaviour: " +
               text::safe(what.substr(0, std::min<std::size_t>(what.find('\n'), 60)));
    }
    return "a memory error";
}

std::vector<std::string> sanitizer_environment(bool detect_leaks)
{
    // Halting at the first error keeps UBSan from reporting and running on, and its stack trace
    // supplies the frames that the excerpt filters.
    return {std::string("ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1:"
                        "allocator_may_return_null=1:detect_leaks=") +
                (detect_leaks ? "1" : "0"),
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"};
}

} // namespace judge
