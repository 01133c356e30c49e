/*
 * Reserves the report files before the check runs and fills them from the results when it ends.
 * Constructing files_at_the_end makes a temporary file beside the target of a format asked for, or
 * throws a refusal; a later write renders the results and renames the temporary over the target. A
 * temporary that was not renamed is deleted with its object. For a reports folder the constructor
 * makes a trial file, and the students' files are opened in write.
 */
#include "reports/files/files_at_the_end.hpp"

#include "checking/archives.hpp"
#include "command_line/names.hpp"
#include "command_line/refusal.hpp"
#include "reports/files/renderers.hpp"
#include "reports/files/student_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace check {

// The temporary's name is built from this->path, since the parameter of the same name has been
// moved from by then.
file_written_at_the_end::file_written_at_the_end(std::filesystem::path path)
    : path(std::move(path)),
      temporary(this->path.string() + ".XXXXXX")
{
    // mkstemp puts the chosen name in place of the X's in temporary, which the later steps then
    // use.
    const int made = ::mkstemp(temporary.data());
    if (made < 0) {
        throw refusal(shown_name(this->path.string()) +
                      ": cannot be written: " + std::strerror(errno));
    }
    ::close(made);
}

file_written_at_the_end::~file_written_at_the_end()
{
    if (!written) {
        ::unlink(temporary.c_str());
    }
}

bool file_written_at_the_end::write(const std::string& content)
{
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename.
    out.close();
    // mkstemp made it for its owner alone; a report is read as other files are.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode becomes 0644. A failed step stops the ones after it, so an
    // older file at the path stays as it was.
    written = out && ::chmod(temporary.c_str(), 0666 & ~mask) == 0 &&
              std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        std::cerr << "check: " << shown_name(path.string()) << ": cannot be written\n";
    }
    return written;
}

files_at_the_end::files_at_the_end(const options& chosen)
    : reports_folder(chosen.out)
{
    for (std::size_t i = 0; i < file_formats.size(); ++i) {
        if (chosen.files[i]) {
            files[i].emplace(*chosen.files[i]);
        }
    }
    if (reports_folder && reports_zipped(*reports_folder)) {
        if (!reads_archives()) {
            throw refusal("--out " + shown_name(reports_folder->string()) +
                          ": this check tool was built without libarchive, which writes zips: "
                          "install the Debian package libarchive-dev and remove build/check, or "
                          "give --out a folder");
        }
        reports_zip.emplace(*reports_folder);
        // Without this reset the zip's path would be made a folder below.
        reports_folder.reset();
    }
    if (reports_folder) {
        std::error_code failed;
        std::filesystem::create_directories(*reports_folder, failed);
        // The error of create_directories is left to this trial, which throws if the folder cannot
        // be written and removes its temporary at once.
        const file_written_at_the_end tried(*reports_folder / ".check");
    }
}

bool files_at_the_end::write(const check_results& results)
{
    // A failure is remembered and the remaining files are still written.
    bool all_written = true;
    for (std::size_t i = 0; i < file_formats.size(); ++i) {
        if (files[i] && !files[i]->write(renderers[i](results))) {
            all_written = false;
        }
    }
    if (reports_zip && !reports_zip->write(zip_of(zipped_reports(results)))) {
        all_written = false;
    }
    if (reports_folder) {
        for (const report_file& report : student_reports(results)) {
            file_written_at_the_end file(*reports_folder / report.name);
            if (!file.write(report.content)) {
                all_written = false;
            }
        }
    }
    return all_written;
}

} // namespace check
