#include "reports/terminal/grid.hpp"

#include "command_line/names.hpp"

#include "text/text.hpp"

#include <algorithm>
#include <string>

namespace check {

namespace {

// What stands in a student's column for a name that is empty, as that of the folder / is.
constexpr std::string_view no_name = "(no name)";

// The grid's key, as words to wrap.
std::vector<std::string> legend()
{
    std::vector<std::string> words;
    for (const grid_mark& mark : grid_marks) {
        words.push_back(std::string(1, mark.symbol) + " " + std::string(mark.words) + ",");
    }
    words.emplace_back("blank: not checked;");
    words.emplace_back("score: programs passing of programs checked");
    return words;
}

// Lines of words within the width, each after the first indented.
void print_wrapped(std::ostream& out, const std::vector<std::string>& words, std::string_view first,
                   std::size_t width)
{
    std::string line(first);
    for (const std::string& word : words) {
        if (text::columns(line) + 1 + text::columns(word) > width) {
            out << line << "\n";
            line = std::string(first.size(), ' ');
        }
        line += " " + word;
    }
    out << line << "\n";
}

std::string trimmed(std::string line)
{
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

// The grid's columns: the student's name, the score, then a cell per program; a program's name
// heads its cell from a line of its own above, so that a block of cells holds as many programs
// as have their names within the width after their cells.
struct grid_layout {
    std::size_t name_column = 0;
    std::size_t score_column = 0;
    std::size_t lead = 0; // where the first cell starts
};

constexpr std::size_t cell = 3;

grid_layout layout_of(const std::vector<std::string>& names,
                      const std::vector<student_verdicts>& students, std::size_t width)
{
    grid_layout layout;
    layout.name_column = std::string_view("student").size() + 2;
    for (const std::string& name : names) {
        layout.name_column = std::max(layout.name_column, text::columns(name) + 2);
    }
    layout.name_column = std::min(layout.name_column, std::max<std::size_t>(10, width / 4));
    layout.score_column = std::string_view("score").size();
    for (const student_verdicts& each : students) {
        layout.score_column = std::max(layout.score_column, score_of(each).size());
    }
    layout.lead = layout.name_column + layout.score_column + 2;
    return layout;
}

// The programs from first on that one block of the grid holds: at least one, and then as many
// as have their names within the width.
std::size_t block_end(const std::vector<std::string>& programs, std::size_t first, std::size_t lead,
                      std::size_t width)
{
    std::size_t last = first + 1;
    while (last < programs.size() &&
           lead + cell * (last - first) + programs[last].size() <= width) {
        ++last;
    }
    return last;
}

void print_block_heading(std::ostream& out, const std::vector<std::string>& programs,
                         std::size_t first, std::size_t last, const grid_layout& layout,
                         std::size_t width)
{
    std::string bars(layout.lead, ' ');
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t room = width > bars.size() ? width - bars.size() : 1;
        out << bars << text::cut_to(programs[i], std::max<std::size_t>(room, 1)) << "\n";
        bars += "|  ";
    }
    out << trimmed(text::padded("student", layout.name_column) +
                   std::string(layout.score_column - 5, ' ') + "score  " + bars.substr(layout.lead))
        << "\n";
}

std::string cells_of(const student_verdicts& student, const std::vector<std::string>& programs,
                     std::size_t first, std::size_t last)
{
    std::string cells;
    for (std::size_t i = first; i < last; ++i) {
        const auto found = std::find_if(
            student.verdicts.begin(), student.verdicts.end(), [&](const program_verdict& verdict) {
                return verdict.program == programs[i];
            });
        cells += (found == student.verdicts.end() ? ' ' : grid_symbol(found->kind));
        cells += std::string(cell - 1, ' ');
    }
    return cells;
}

} // namespace

char grid_symbol(verdict_kind kind)
{
    const auto mark = std::find_if(grid_marks.begin(),
                                   grid_marks.end(),
                                   [&](const grid_mark& each) { return each.kind == kind; });
    return mark == grid_marks.end() ? '?' : mark->symbol;
}

void print_grid(std::ostream& out, const std::vector<student_verdicts>& students, std::size_t width)
{
    const std::vector<std::string> programs = programs_checked(students);
    std::vector<std::string> names;
    for (const student_verdicts& each : students) {
        names.push_back(each.who.name.empty() ? std::string(no_name) : shown_name(each.who.name));
    }
    const grid_layout layout = layout_of(names, students, width);
    for (std::size_t first = 0; first < programs.size() || first == 0;) {
        const std::size_t last =
            programs.empty() ? 0 : block_end(programs, first, layout.lead, width);
        out << (first > 0 ? "\n" : "");
        print_block_heading(out, programs, first, last, layout, width);
        for (std::size_t k = 0; k < students.size(); ++k) {
            const student_verdicts& each = students[k];
            const std::string score = score_of(each);
            std::string line =
                text::padded(text::cut_to(names[k], layout.name_column - 2), layout.name_column) +
                std::string(layout.score_column - score.size(), ' ') + score + "  " +
                cells_of(each, programs, first, last);
            if (last == programs.size()) {
                line = text::cut_to(line + failures_of(each), width);
            }
            out << trimmed(line) << "\n";
        }
        if (last >= programs.size()) {
            break;
        }
        first = last;
    }
    out << "\n";
    print_wrapped(out, legend(), "key:", width);
}

} // namespace check
