// The results of a check: every student's verdicts, and what the reports say of the check as a
// whole. Each report (the terminal's, a student's file, the grid, CSV, JUnit, JSON, the web page)
// renders this one record, and counts passes and failures as this file does.
#pragma once

#include "checking/drawn.hpp"
#include "checking/students.hpp"
#include "checking/verdict.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace check {

// A student's verdicts, and the files in the folder whose names are nearly a program's.
struct student_verdicts {
    student who;
    std::vector<program_verdict> verdicts;
    std::vector<std::string> hints;
};

struct check_results {
    std::vector<student_verdicts> students = {};
    // The options that shape the reports.
    bool strict = false;
    bool list_choices = false;
    shard part = {};
    std::vector<std::filesystem::path> folders = {}; // the DIRs given
    std::vector<folder_not_checked> not_checked = {};
    // What the check says of the archives and exports given, a line each (students_found::notes).
    std::vector<std::string> notes = {};
    std::chrono::milliseconds took{}; // the whole check's
    drawn_rows drawn = {};            // the rows drawn for every student, and their seed
    // A check of our own programs (./check without DIR), where the open rows count unasked.
    bool our_own_programs = false;
};

// Whether every program passes: every required row (with strict, every row) passes.
bool all_pass(const std::vector<program_verdict>& verdicts);
bool all_pass(const check_results& results);

// The programs checked, and those of them that pass.
struct tally {
    std::size_t programs = 0;
    std::size_t passing = 0;
};
tally tally_of(const std::vector<student_verdicts>& students);

// The programs that any student was checked for, in the order of the first student's.
std::vector<std::string> programs_checked(const std::vector<student_verdicts>& students);

// A student's score, programs passing of programs checked ("3/5"), and failures counted by
// kind, most telling first ("1 crash, 2 wrong output"), or "all pass", or "nothing checked".
std::string score_of(const student_verdicts& student);
std::string failures_of(const student_verdicts& student);

// The line that says how many rows were drawn for each program and from which seed, which
// --seed repeats; empty where none was drawn.
std::string drawn_line(const drawn_rows& drawn);

// Seconds with three decimals, as the files for other tools give a time: "1.250".
std::string exact_seconds(std::chrono::milliseconds took);

// The students by the folder that holds theirs, then by name.
void sort_by_folder(std::vector<student_verdicts>& students);

} // namespace check
