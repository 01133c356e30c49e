/*
 * Writes the text of --help to std::cout, laid out for 80 columns whatever the terminal's width.
 * print_help sets the order: examples, usage, paragraphs on what is checked and how, limits,
 * options, and last the exit status. Prose goes through paragraph, and a name with its description
 * through item, both of which leave the line breaking to text::wrapped. Many numbers and flags are
 * read from the constants of the judge, the runner and the reports, and the options that write
 * files from file_formats, so those parts follow a change there; the sentences around them are
 * plain text and must be kept true by hand.
 */
#include "command_line/help.hpp"

#include "checking/builds.hpp"
#include "checking/drawn.hpp"
#include "command_line/file_kinds.hpp"
#include "reports/files/student_files.hpp"
#include "reports/terminal/student_report.hpp"

#include "judge/judge.hpp"
#include "runner/copies.hpp"
#include "runner/sandbox.hpp"
#include "text/text.hpp"
#include "text/units.hpp"

#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

namespace check {

namespace {

// The help's width: a terminal's of 80 columns.
constexpr std::size_t help_width = 80;
// Where the description of an option starts, and of a limit.
constexpr std::size_t option_column = 28;
// Smaller than option_column because the names here are short and the descriptions long: "  a
// compile" takes 11 columns, and starting at 14 leaves 66 for the text, where an option's
// description gets 52.
constexpr std::size_t limit_column = 14;

// A paragraph of the help, wrapped.
void paragraph(const std::string& text)
{
    // The wrapped text already ends its last line, so this newline makes the blank line that parts
    // one paragraph from the next.
    std::cout << text::wrapped(text, help_width) << "\n";
}

// The examples that the help opens with: a command line each, and what it does.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> examples = {{
    {"./check ann/", "check one student's folder of sources, for each program it holds"},
    {"./check class/ --program sum_of_three,hello_greeting",
     "check a class, each folder in it a student, for these two programs; a student who lacks "
     "one has it missing"},
    {"./check class/ --csv class.csv --html class.html",
     "check a class for the programs each student hands in, and also write the grid as CSV for "
     "a gradebook and as a web page"},
    {"./check build/default/bin", "check another build of the programs, every one of them"},
}};

// Where the description of an example starts, on the line below its command line.
constexpr std::size_t example_column = 6;

// An item of the help, its description wrapped beside it from the column.
void item(std::string_view name, const std::string& description, std::size_t column = option_column)
{
    // Wrapped to what is left beside the name, 80 - 28 = 52 columns for an option, since the loop
    // puts column characters before each line. The string is kept in a variable because rest is
    // only a view into it and must not outlive it.
    const std::string lines = text::wrapped(description, help_width - column);
    std::string_view rest = lines;
    // The first line starts with the name, filled up to the column. A name should stay at least
    // two characters short of it, counting the indent: "  --program NAME[,NAME...]" is 26 long and
    // so leaves two spaces before column 28.
    std::string lead = text::padded("  " + std::string(name), column);
    while (!rest.empty()) {
        // One past the newline, so that the line is printed and removed with its own line end.
        // This relies on the last line ending in a newline too: without one, find gives npos,
        // adding 1 wraps to 0, and the loop would never advance.
        const std::size_t end = rest.find('\n') + 1;
        std::cout << lead << rest.substr(0, end);
        rest.remove_prefix(end);
        // From the second line on, spaces stand where the name was, which keeps the description in
        // one straight block.
        lead = std::string(column, ' ');
    }
}

// The text beside "a run", put together from judge::default_limits and the judge's own constants,
// so a changed limit shows here by itself. Factors in words, such as "three times" the slowest
// build, are not computed and need an edit when the rule changes.
std::string limits_of_a_run()
{
    const runner::limits& run = judge::default_limits;
    return text::seconds(run.cpu_time) +
           " of CPU time, or three times what the slowest build that the description allows "
           "needs, and " +
           std::to_string(judge::time_per_processor_time) + " times that in all (" +
           text::seconds(run.wall_time) + " at least); " + text::bytes(run.memory) +
           " of memory, and " + text::bytes(run.address_space) +
           " of address space for each process (none with --sanitize, whose shadow memory needs "
           "more; rows with a memory limit of their own are not run then); files of " +
           text::bytes(run.file_size) + ", and in its folder and its /tmp together " +
           text::bytes(run.folder) + " and " + std::to_string(run.folder_entries) + " entries; " +
           std::to_string(run.processes) + " processes; " + text::bytes(judge::short_output_limit) +
           " of output where a row expects little, " + text::bytes(run.output) +
           " where it expects much; no shared memory";
}

// The text beside "a compile". The time, memory, process and message limits come from
// compile_limits, but the sizes of the sources from runner::source_limits, which holds one limit
// for each file and one for the total.
std::string limits_of_a_compile()
{
    const runner::limits& compile = compile_limits;
    return text::seconds(compile.wall_time) + ", " + text::seconds(compile.cpu_time) +
           " of CPU time, " + text::bytes(compile.memory) + " of memory, " +
           std::to_string(compile.processes) + " processes, " + text::bytes(compile.output) +
           " of messages; it sees only the sources and headers of DIR (" +
           text::bytes(runner::source_limits.each) + " each, " +
           text::bytes(runner::source_limits.total) + " in all), read-only";
}

} // namespace

void print_help()
{
    // Used twice for each example: in front of the text for its first line, and as an argument of
    // text::wrapped for the lines after it. The indent is thus part of the wrapped text, so the
    // full help_width is passed, not the width less the column as in item.
    const std::string indent(example_column, ' ');
    std::cout << "examples:\n";
    for (const auto& [command, what] : examples) {
        // The view is made a std::string first because + does not join a std::string and a
        // string_view.
        std::cout << "  " << command << "\n"
                  << text::wrapped(indent + std::string(what), help_width, indent);
    }
    // Laid out by hand and not wrapped, so that the options stay aligned under each other; lines
    // must be kept within 80 columns here. A format added to file_formats gets its description
    // below by itself, but has to be added by hand to both forms of the usage, the check and the
    // merge.
    std::cout << "\n"
                 "usage: ./check [DIR...] [--program NAME[,NAME...]] [--strict] [--choices]\n"
                 "               [--csv FILE] [--junit FILE] [--html FILE] [--out DIR]\n"
                 "               [--json FILE] [--grades FILE] [--shard K/N] [--drawn N]\n"
                 "               [--seed N] [--sanitize] [--no-sanitize] [--jobs N]\n"
                 "               [--no-sandbox] [--] [DIR...]\n"
                 "       ./check --merge FILE... [--partial] [--csv FILE] [--junit FILE]\n"
                 "               [--html FILE] [--out DIR] [--json FILE] [--grades FILE]\n"
                 "               [--strict] [--choices]\n\n";
    // The ten verdicts are spelled out with the words and in the order of grid_marks, the grid's
    // key; a new or renamed kind has to be changed in both places.
    paragraph("Checks the programs in each DIR against the rows of the project's tables and "
              "prints a verdict per program: passes, wrong output, wrong exit status, hangs, over "
              "a limit, crashes, sanitizer report, does not compile, misnamed, or missing; then "
              "where each "
              "program that does not pass differs, on the row behind its verdict, with a hint "
              "where the difference shows a common fault. Without DIR, ./check rebuilds our own "
              "programs from their sources and checks them as --strict does.");
    // The compilers' flags are taken from c_flags and cpp_flags, while -I DIR and -lm are written
    // out in the sentence.
    paragraph("A DIR is a folder or an archive (zip, tar, tar.gz, tar.bz2, tar.xz, 7z), which "
              "is unpacked into the check's own folder, never beside it: no entry that leads out "
              "of it, no link, device or FIFO is unpacked, and an entry, a folder and the whole "
              "are held to the limits of sources; the report names what is left out. Each DIR is "
              "read by what it holds: one student, named by the folder; a class, each folder in "
              "it a student, below one wrapper folder or not, a student's files in their folder, "
              "in the one folder in it or in an archive of their own; or a course site's export, a "
              "folder per student named NAME_123456_assignsubmission_file_, or the same as a "
              "prefix of each file, or flat names such as "
              "smithann_5001_90011_sum_of_three.c, where a file handed in again (NAME-1.c) "
              "replaces the one before. A student is named as the export names them, the number "
              "kept as their identifier. A student's folder holds "
              "executables named after the programs (calculator_menu, ...), another build, "
              "checked for every program; or sources, checked for the programs it holds: NAME.c, "
              "compiled by gcc " +
              text::joined(c_flags) + " -I DIR ... -lm, or NAME.cpp, compiled by g++ " +
              text::joined(cpp_flags) +
              " -I DIR, so that a source may include the files beside it. Where DIR holds a "
              "source and an executable of the same name, the source is compiled; NAME.c is "
              "taken before NAME.cpp. A folder that holds any NAME.c or NAME.cpp is a folder of "
              "sources, never another build. A file whose name is nearly a program's "
              "(Sum_Of_Three.c) is misnamed, with a hint, and a source of no program is named.");
    // Explains required and open rows before the options, since --strict, --choices and --out are
    // described in these terms.
    paragraph("Each row pins either behaviour that every build of the program must have (a "
              "required row), or what our programs do in a case that the program's description "
              "leaves open (an open row): the end of the input, answers not of the expected form "
              "or out of range, missing results such as division by 0, write and file errors. A "
              "program passes when all its required rows pass; open rows are not counted, but "
              "where the description still requires that the program end, it must end. "
              "--choices lists where a program differs on its open rows; --strict counts them.");
    paragraph("Each program that reads answers also gets " + std::to_string(usual_drawn) +
              " required rows drawn afresh at every check, drawn_1 and on, whose answers come "
              "from what its description fixes and never from a case it leaves open, and whose "
              "expected output is what our own programs print for them, as the last commit has "
              "them: a program that knows only the table's inputs fails there. One seed draws "
              "them for the whole check, and the report, the CSV, JUnit and the JSON give it; "
              "--seed repeats a check's rows.");
    // Ends in a colon: the two items of limits complete its last sentence and have to follow it
    // directly.
    paragraph("Every compile and every run is confined in bubblewrap (the Debian package "
              "bubblewrap): no terminal of yours, no network, nothing of your files or your "
              "environment, a read-only system, a temporary folder of its own, an unprivileged "
              "user even when ./check runs as root; and nothing that it started outlives it. Its "
              "limits, each a verdict with its reason when a program reaches it:");
    item("a run", limits_of_a_run(), limit_column);
    item("a compile", limits_of_a_compile(), limit_column);
    // item adds no blank line of its own, so the one between the limits and the options is printed
    // here.
    std::cout << "\n";
    item("--program NAME[,NAME...]",
         "the roster: check these programs, and a folder that lacks one has it missing");
    item("--strict", "count the open rows too");
    item("--choices",
         "list where the programs differ on the open rows, a line each (otherwise only their "
         "number is given)");
    // For --csv this gives the name "--csv FILE" and the description "also write a line per
    // student and program to FILE: student, identifier, ...", so the table's what and holds must
    // read well in that sentence.
    for (const file_format& format : file_formats) {
        item(std::string(format.option) + " FILE",
             "also write " + std::string(format.what) + " to FILE: " + std::string(format.holds));
    }
    // The width and the name of a zipped report come from constants, but index.csv is typed out
    // and has to match report_index_name.
    item("--out DIR",
         "also write each student's report to DIR/STUDENT.txt, " + std::to_string(file_width) +
             " columns wide, the open rows counted unless --choices lists them, and which file "
             "is whose to DIR/index.csv; --out FILE.zip writes the reports as one zip instead, "
             "FOLDER/" +
             std::string(zipped_report_name) +
             " for each student, FOLDER named as the student's, for a course site that takes "
             "feedback back by those names");
    // With 2/3, for example, that is students 2, 5, 8 and so on; 1/3, 2/3 and 3/3 together take in
    // the whole class.
    item("--shard K/N",
         "check every N-th student from the K-th, for a class split over the machines of a CI "
         "matrix");
    item("--drawn N",
         "draw N rows for each program that reads answers (default " + std::to_string(usual_drawn) +
             ", at most " + std::to_string(most_drawn) +
             "); --drawn 0 checks the tables' rows alone");
    item("--seed N",
         "draw them from the seed N, a whole number, as an earlier check did; the shards of a "
         "class need the same one (default: a seed of the check's own)");
    item("--merge FILE...",
         "check nobody, but read the --json FILE of each shard, all drawn from one --seed, and "
         "write the class's grid, CSV, JUnit and reports as one check of the whole class would; "
         "each program's seconds are its shard's. A shard of the split that is missing ends it "
         "with status 2, naming it");
    item("--partial", "with --merge, merge the shards given though some are missing");
    // Not the opposite of --sanitize: this one drops the extra run that follows a pass, while
    // --sanitize makes the sanitizers' build the one that is checked.
    item("--no-sanitize",
         "leave out the second run of the required rows of a program built from source that "
         "passes, by its build with the sanitizers, which fails it on a memory error or "
         "undefined behaviour that its output does not show");
    // What is said of rows with a memory limit is said in limits_of_a_run too, with the reason;
    // the two have to agree.
    item("--sanitize",
         "compile the sources with " + text::joined(sanitizer_flags) +
             " and run every program with the ASAN_OPTIONS and UBSAN_OPTIONS of our sanitizer "
             "build, leaks left unreported; rows with a memory limit are not run");
    item("--jobs N",
         "check N programs at once (default: one per processor, at most " +
             std::to_string(runner::slot_count) + ")");
    item("--no-sandbox",
         "compile and run unconfined, with the same limits but the process limit, and no "
         "call refused: only for a trusted build, such as our own");
    item("-h, --help", "print this");
    item("--", "every argument after it is a DIR");
    std::cout << "\n";
    paragraph("A DIR whose name starts with - is taken only after --: ./check -- * checks every "
              "folder here, as ./check class/ checks every folder of class; an option that names "
              "a folder here is refused, so that no student's folder stands for an option.");
    // usual_width is for reports on the terminal; those written by --out have file_width, given at
    // that option.
    paragraph("A report is as wide as the terminal, or as COLUMNS says, else " +
              std::to_string(usual_width) +
              " columns. Several students give each student's failing programs, then a grid: a "
              "line per student with a score, a column per program; with --out, the failing "
              "programs are in the students' reports alone.");
    // Wrapped directly and not by paragraph, so that the help does not end in a blank line.
    std::cout << text::wrapped(
        "Exit status: 0 when every required row (with --strict, every row) of every program "
        "checked passes, 1 when one does not, 2 for a wrong command line, a folder that is not "
        "there, an archive that cannot be read, a merge of shards that are not all there, a file "
        "that cannot be written, or a build of our own programs that fails.",
        help_width);
}

} // namespace check
