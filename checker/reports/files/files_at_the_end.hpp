// The files that a check writes when it ends: one for each file format asked for, and the
// students' reports in the --out folder, or in the zip that --out names (FILE.zip). Each is tried
// before the check starts, through a temporary file beside it, so that a folder that cannot be
// written stops the check before anything runs; each temporary file takes its file's place whole
// once it is written.
#pragma once

#include "command_line/file_kinds.hpp"
#include "command_line/options.hpp"
#include "results/record.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace check {

// One file written at the end: its temporary file made at once, or a refusal, whose line names
// the file and why it cannot be written.
class file_written_at_the_end {
public:
    explicit file_written_at_the_end(std::filesystem::path path);
    ~file_written_at_the_end();
    file_written_at_the_end(const file_written_at_the_end&) = delete;
    file_written_at_the_end& operator=(const file_written_at_the_end&) = delete;

    // The content in the file's place; false, with a line that names the file, where it cannot
    // be written.
    bool write(const std::string& content);

private:
    std::filesystem::path path;
    std::string temporary;
    bool written = false;
};

class files_at_the_end {
public:
    // Tries every file that the options ask for.
    explicit files_at_the_end(const options& chosen);

    // Writes each file, rendered from the results; false where one could not be written.
    bool write(const check_results& results);

private:
    std::array<std::optional<file_written_at_the_end>, file_formats.size()> files;
    std::optional<std::filesystem::path> reports_folder;
    std::optional<file_written_at_the_end> reports_zip; // --out FILE.zip
};

} // namespace check
