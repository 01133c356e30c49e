/*
 * Turns the arguments into an options value and a list of folders, or throws a refusal that says
 * what is wrong. parse walks the arguments once: it sets folders aside, pairs an option with its
 * value, and hands both to take_option, which stores them. Values that are numbers go through
 * readers that check the whole text and its range first. The folders leave as they were typed, in
 * the second member of the result; options::folders is still empty then and is the caller's to
 * fill.
 */
#include "command_line/options.hpp"

#include "command_line/names.hpp"
#include "command_line/refusal.hpp"

#include "runner/sandbox.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>
#include <thread>

namespace check {

// The refusal carries its default status, 2. The readers below count on this not returning: after
// a failed test they would otherwise go on to return the bad value.
void usage_error(const std::string& message)
{
    throw refusal(message + "; ./check --help tells the usage");
}

namespace {

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        // Empty pieces are dropped: "a,,b" gives a and b, and "," gives no name at all, which
        // add_to_the_roster refuses.
        const std::size_t end = std::min(list.find(',', begin), list.size());
        if (end > begin) {
            names.push_back(list.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return names;
}

// The number of --jobs: a whole number from 1 up to the number of slots, each worker being one.
unsigned count_of_jobs(const std::string& value)
{
    unsigned count = 0;
    // For an unsigned number from_chars takes no sign or leading space, and it fails on a number
    // too large for the type. The test of end refuses whatever follows the digits, as in 8x.
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (failed != std::errc() || end != value.data() + value.size() || count == 0 ||
        count > runner::slot_count) {
        usage_error("--jobs takes a whole number from 1 to " + std::to_string(runner::slot_count) +
                    ", not '" + shown_name(value) + "'");
    }
    return count;
}

// --shard K/N: whole numbers, 1 <= K <= N <= most_shards.
shard shard_of(const std::string& value)
{
    shard part;
    const char* end = value.data() + value.size();
    const auto [slash, first] = std::from_chars(value.data(), end, part.k);
    // The character at slash may be read only when slash is not end, so the tests stand in this
    // order. For 2/4, k becomes 2, slash points at the / and n is read from just after it; 2/
    // fails in that second read, and a plain 2 never reaches it.
    const bool parted = first == std::errc() && slash != end && *slash == '/';
    const auto [last, second] =
        parted ? std::from_chars(slash + 1, end, part.n) : std::from_chars_result{end, std::errc()};
    // Together, k >= 1 and k <= n also keep n from being 0.
    if (!parted || second != std::errc() || last != end || part.k < 1 || part.k > part.n ||
        part.n > most_shards) {
        usage_error("--shard takes K/N, whole numbers with 1 <= K <= N <= " +
                    std::to_string(most_shards) + ", not '" + shown_name(value) + "'");
    }
    return part;
}

// --drawn N: a whole number from 0 to most_drawn.
unsigned count_drawn(const std::string& value)
{
    unsigned count = 0;
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (failed != std::errc() || end != value.data() + value.size() || count > most_drawn) {
        usage_error("--drawn takes a whole number from 0 to " + std::to_string(most_drawn) +
                    ", not '" + shown_name(value) + "'");
    }
    return count;
}

// --seed N: a whole number that 64 bits hold.
std::uint64_t seed_of(const std::string& value)
{
    std::uint64_t seed = 0;
    const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || failed != std::errc() || end != value.data() + value.size()) {
        usage_error("--seed takes a whole number from 0 to 18446744073709551615, not '" +
                    shown_name(value) + "'");
    }
    return seed;
}

// The options that take a value, besides those of the file formats.
constexpr std::array<std::string_view, 6> options_with_a_value = {
    "--program", "--jobs", "--out", "--shard", "--drawn", "--seed"};

// The format that the option asks for a file of, or file_formats.size().
std::size_t format_of(std::string_view option)
{
    // An option that is no format's gets the index one past the last, so a caller must compare it
    // with file_formats.size() before using it on options::files.
    return static_cast<std::size_t>(
        std::find_if(file_formats.begin(),
                     file_formats.end(),
                     [&](const file_format& format) { return format.option == option; }) -
        file_formats.begin());
}

// parse asks this to know whether to consume the next argument, so an option whose value
// take_option reads must be in the list above or be a file format's.
bool takes_a_value(std::string_view option)
{
    return std::find(options_with_a_value.begin(), options_with_a_value.end(), option) !=
               options_with_a_value.end() ||
           format_of(option) < file_formats.size();
}

// take_option notes those given in options::check_only, for --merge, to which they mean nothing.
constexpr std::array<std::string_view, 8> options_of_a_check = {"--program",
                                                                "--shard",
                                                                "--jobs",
                                                                "--sanitize",
                                                                "--no-sanitize",
                                                                "--no-sandbox",
                                                                "--drawn",
                                                                "--seed"};

// An option that names a folder here is most likely a student's folder, reached by ./check *:
// taken as an option, a folder named --no-sandbox would run the class unconfined, --help would
// check nobody. Such a name is refused before anything runs.
void refuse_a_folder_as_an_option(const std::string& argument)
{
    // With an error_code, a path that is missing or cannot be examined counts as no folder instead
    // of throwing, so ordinary options pass.
    std::error_code error;
    if (!std::filesystem::is_directory(argument, error)) {
        return;
    }
    throw refusal(shown_name(argument) +
                  " is the name of a folder here, so it is not taken as an option; to check "
                  "folders whose names start with -, put -- before them (./check -- *) or name "
                  "their class (./check class/)");
}

// Adds to the names already there: --program a --program b,a leaves a and b, in the order they
// were first given.
void add_to_the_roster(options& chosen, const std::string& list)
{
    const auto names = split(list);
    if (names.empty()) {
        usage_error("--program needs at least one name");
    }
    // A name given twice is checked once.
    for (const std::string& name : names) {
        if (std::find(chosen.programs.begin(), chosen.programs.end(), name) ==
            chosen.programs.end()) {
            chosen.programs.push_back(name);
        }
    }
}

// One option of the command line, with its value where it takes one.
void take_option(options& chosen, const std::string& option, const std::string& value)
{
    if (option == "--help" || option == "-h") {
        chosen.help = true;
    } else if (option == "--strict") {
        chosen.strict = true;
    } else if (option == "--sanitize") {
        // --sanitize and --no-sanitize set separate fields, so neither undoes the other.
        chosen.sanitize = true;
    } else if (option == "--no-sanitize") {
        chosen.sanitizer_pass = false;
    } else if (option == "--no-sandbox") {
        chosen.confined = false;
    } else if (option == "--choices") {
        chosen.list_choices = true;
    } else if (option == "--program") {
        add_to_the_roster(chosen, value);
    } else if (format_of(option) < file_formats.size()) {
        // A format asked for twice is written to the last file named.
        chosen.files[format_of(option)] = value;
    } else if (option == "--out") {
        chosen.out = value;
    } else if (option == "--merge") {
        chosen.merge = true;
    } else if (option == "--partial") {
        chosen.partial = true;
    } else if (option == "--shard") {
        chosen.part = shard_of(value);
    } else if (option == "--jobs") {
        chosen.jobs = count_of_jobs(value);
    } else if (option == "--drawn") {
        chosen.drawn = count_drawn(value);
    } else if (option == "--seed") {
        chosen.seed = seed_of(value);
    } else {
        usage_error("no option " + shown_name(option));
    }
    if (std::find(options_of_a_check.begin(), options_of_a_check.end(), option) !=
        options_of_a_check.end()) {
        chosen.check_only.push_back(option);
    }
}

} // namespace

command_line parse(int argc, char** argv)
{
    options chosen;
    // hardware_concurrency may return 0 where the number is not known, and there must be at least
    // one job.
    chosen.jobs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> folders;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (options_ended || !argument.starts_with("-")) {
            folders.push_back(argument);
            continue;
        }
        // A folder named -- too: read as the end of the options, it would not be checked.
        refuse_a_folder_as_an_option(argument);
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        std::string value;
        // The first = divides the argument, so --out=a=b has the value a=b. Only options that
        // start with -- are divided: -h=x stays whole and is refused as no option.
        const auto equals = argument.find('=');
        const bool inline_value = argument.starts_with("--") && equals != std::string::npos;
        if (inline_value) {
            value = argument.substr(equals + 1);
            argument.erase(equals);
        }
        const bool takes_value = takes_a_value(argument);
        if (!takes_value && inline_value) {
            usage_error(shown_name(argument) + " takes no value");
        }
        if (takes_value && !inline_value) {
            if (i + 1 == argc) {
                usage_error(argument + " needs a value");
            }
            // The next argument is the value whatever it starts with, and moving i past it keeps
            // it from being read again as a folder or an option.
            value = argv[++i];
        }
        take_option(chosen, argument, value);
    }
    // Tested after the loop, so that --partial may come before --merge.
    if (chosen.partial && !chosen.merge) {
        usage_error("--partial is an option of --merge");
    }
    return {std::move(chosen), std::move(folders)};
}

} // namespace check
