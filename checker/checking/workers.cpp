#include "checking/workers.hpp"

#include "checking/builds.hpp"
#include "command_line/names.hpp"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace check {

namespace {

// What a terminal shows while the programs are checked.
class progress {
public:
    explicit progress(std::size_t total)
        : total(total),
          shown(::isatty(2) == 1)
    {
        tell();
    }
    ~progress()
    {
        if (shown) {
            std::cerr << "\r\033[K" << std::flush;
        }
    }
    progress(const progress&) = delete;
    progress& operator=(const progress&) = delete;

    void one_done()
    {
        const std::scoped_lock lock(mutex);
        ++done;
        tell();
    }

private:
    void tell()
    {
        if (shown) {
            std::cerr << "\rchecking: " << done << " of " << total << " programs done"
                      << std::flush;
        }
    }

    std::mutex mutex;
    std::size_t total;
    std::size_t done = 0;
    bool shown;
};

// One program of one student to check.
struct work_item {
    std::size_t student;
    std::size_t program;
};

// The processor time that a program's rows may take in all: the programs that may take longest
// are checked first, so that none of them is left to the end of a class's check while the other
// workers have nothing left to do.
std::chrono::milliseconds longest_check(const std::vector<const tables::row*>& rows)
{
    std::chrono::milliseconds total{};
    for (const tables::row* row : rows) {
        total += row->cpu_time_limit;
    }
    return total;
}

// Each program that is missing, where the student's folder holds a file whose name is nearly its
// own, is misnamed.
void call_misnamed(student_verdicts& student, const std::vector<near_named_file>& near)
{
    for (program_verdict& verdict : student.verdicts) {
        const auto file = std::find_if(near.begin(), near.end(), [&](const near_named_file& each) {
            return each.program == verdict.program;
        });
        if (verdict.kind == verdict_kind::missing && file != near.end()) {
            call_misnamed(verdict, file->hint);
        }
    }
}

// Without a roster, the programs of the files whose names are nearly theirs are checked too, so
// that each is misnamed rather than not checked; in the order of the programs.
void add_the_misnamed(std::vector<std::string>& chosen, const std::vector<near_named_file>& near,
                      const std::vector<std::string_view>& programs)
{
    std::vector<std::string> all;
    for (const std::string_view program : programs) {
        const bool is_near =
            std::any_of(near.begin(), near.end(), [&](const near_named_file& each) {
                return each.program == program;
            });
        if (is_near || std::find(chosen.begin(), chosen.end(), program) != chosen.end()) {
            all.emplace_back(program);
        }
    }
    chosen = std::move(all);
}

// A student's programs, ready to be checked: the folder's sources copied, the programs chosen,
// the files whose names are nearly a program's found.
struct student_to_check {
    build_settings settings;
    std::vector<std::string> programs;
    std::vector<near_named_file> near;
};

// The workers, each taking the next program to check until none is left.
void run_the_workers(const std::vector<work_item>& work, std::vector<student_to_check>& students,
                     std::vector<student_verdicts>& results, const rows_by_program& rows,
                     const options& chosen)
{
    progress shown(work.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::min<std::size_t>(chosen.jobs, work.size()); ++i) {
        // Each worker is a slot of its own: as root, its confined runs have a uid of their own.
        workers.emplace_back([&, slot = static_cast<int>(i)] {
            for (std::size_t k = next++; k < work.size(); k = next++) {
                const auto [student, program] = work[k];
                const std::string& name = students[student].programs[program];
                const auto started = std::chrono::steady_clock::now();
                program_verdict verdict = check_program(
                    name, rows.at(name), students[student].settings, chosen.strict, slot);
                verdict.took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started);
                keep_the_texts(verdict, students[student].programs.size());
                results[student].verdicts[program] = std::move(verdict);
                shown.one_done();
            }
        });
    }
}

} // namespace

check_results check_students(const options& chosen, const students_found& found,
                             const rows_by_program& rows, const std::filesystem::path& compiled)
{
    const std::vector<std::string_view> names = program_names(rows);
    const std::vector<student> in_part = in_shard(found.students, chosen.part);
    const auto start = std::chrono::steady_clock::now();
    std::vector<student_to_check> students;
    std::vector<student_verdicts> results;
    std::vector<work_item> work;
    for (std::size_t i = 0; i < in_part.size(); ++i) {
        const student& one = in_part[i];
        const std::filesystem::path own = compiled / std::to_string(i);
        std::filesystem::create_directory(own);
        const std::vector<near_named_file> near = near_named_files(one.read_from(), names);
        student_to_check& next = students.emplace_back(
            student_to_check{.settings = {.folder = one.read_from(),
                                          .sources = own / "sources",
                                          .compiled = own,
                                          .sanitize = chosen.sanitize,
                                          .sanitizer_pass = chosen.sanitizer_pass,
                                          .confined = chosen.confined,
                                          .shown = one.folder},
                             .programs = programs_for(one, names, chosen.programs),
                             .near = near});
        if (chosen.programs.empty()) {
            add_the_misnamed(next.programs, near, names);
        }
        std::vector<std::string> hints = one.notes;
        const std::vector<std::string> copied = copy_sources(next.settings, next.programs);
        hints.insert(hints.end(), copied.begin(), copied.end());
        for (const near_named_file& file : next.near) {
            hints.push_back(file.hint);
        }
        results.push_back(
            {one, std::vector<program_verdict>(next.programs.size()), std::move(hints)});
        for (std::size_t k = 0; k < next.programs.size(); ++k) {
            work.push_back({i, k});
        }
    }
    std::stable_sort(work.begin(), work.end(), [&](const work_item& one, const work_item& other) {
        return longest_check(rows.at(students[one.student].programs[one.program])) >
               longest_check(rows.at(students[other.student].programs[other.program]));
    });
    run_the_workers(work, students, results, rows, chosen);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    for (std::size_t i = 0; i < results.size(); ++i) {
        call_misnamed(results[i], students[i].near);
    }
    sort_by_folder(results);
    return {.students = std::move(results),
            .strict = chosen.strict,
            .list_choices = chosen.list_choices,
            .part = chosen.part,
            .folders = chosen.folders,
            .not_checked = found.not_checked,
            .notes = found.notes,
            .took = took};
}

} // namespace check
