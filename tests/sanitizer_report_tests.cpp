// What a sanitizer's report on standard error tells a student: the excerpt keeps the report's
// lines and the program's own frames, not the C library's nor the sanitizer's, with the
// program's files named as the student names them; what it did, and where.
#include "judge/sanitizer_report.hpp"

#include <gtest/gtest.h>

namespace {

// A student's prompt comes first, so a report that starts partway through standard error is
// covered. Frames 1 and 2 lie under neither /sources nor /programs and are dropped. Frame 3 has no
// source file but lies under /programs, so it stays, and the kept frames keep their numbers 0 and
// 3.
const std::string index_out_of_bounds =
    "Enter 5 numbers:\n"
    "/sources/edit.c:23:10: runtime error: index 6 out of bounds for type 'int [6]'\n"
    "    #0 0x564028c55208 in main /sources/edit.c:23\n"
    "    #1 0x7f92ff845249 in __libc_start_call_main ../sysdeps/nptl/libc_start_call_main.h:58\n"
    "    #2 0x7f92ff845304 in __libc_start_main_impl ../csu/libc-start.c:360\n"
    "    #3 0x564028c55290 in _start (/programs/edit+0x1290)\n"
    "\n"
    "SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior /sources/edit.c:23:10 in \n";

// The faulty write happens inside strcpy, so the innermost frame is not the student's: the line to
// name is names.c:7 from frame 1, not frame 0. Of these eleven lines three are frames of others,
// which leaves exactly eight. If the limit were counted before dropping them, the last line,
// names.c:6, would be lost.
const std::string heap_overflow_in_strcpy =
    "==12==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000015\n"
    "WRITE of size 6 at 0x602000000015 thread T0\n"
    "    #0 0x7f3c4e8a1234 in __interceptor_strcpy "
    "../../../../src/libsanitizer/asan/asan_interceptors.cpp:440\n"
    "    #1 0x55d0c0a0b1c9 in copy_name /sources/names.c:7\n"
    "    #2 0x55d0c0a0b2aa in main /sources/names.c:15\n"
    "    #3 0x7f3c4e63dd8f in __libc_start_call_main ../sysdeps/nptl/libc_start_call_main.h:58\n"
    "\n"
    "0x602000000015 is located 0 bytes to the right of 5-byte region\n"
    "allocated by thread T0 here:\n"
    "    #0 0x7f3c4e8b5678 in __interceptor_malloc asan_malloc_linux.cpp:69\n"
    "    #1 0x55d0c0a0b1b0 in copy_name /sources/names.c:6\n";

// Rows are filled by position, and four of the fields are plain strings, so two values given in
// the wrong order still compile and show up only as failed expectations.
struct report_case {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    std::string errors;
    // The sources folder comes first, then the programs folder. An empty sources folder stands for
    // one that is not known.
    judge::program_places places;
    // Each line is indented by four spaces, the report's blank line too, which is why a line of
    // only four spaces is expected. It is empty when there is no report.
    std::string excerpt;
    // Never empty: without a report the general words "a memory error" are expected.
    std::string finding;
    // File and line without the column, as in edit.c:23 for 23:10. It is empty when the sources
    // folder is not known or there is no report.
    std::string source_line;
};

class sanitizer_reports : public testing::TestWithParam<report_case> {};

TEST_P(sanitizer_reports, keep_the_programs_own_frames)
{
    const report_case& c = GetParam();
    // These expectations do not stop the test, so one run shows which of the three answers differ.
    EXPECT_EQ(judge::sanitizer_report_in(c.errors, c.places), c.excerpt);
    // Takes no places, so the same report gives the same finding whether or not the sources are
    // known.
    EXPECT_EQ(judge::finding_in(c.errors), c.finding);
    EXPECT_EQ(judge::first_source_line(c.errors, c.places.sources), c.source_line);
}

INSTANTIATE_TEST_SUITE_P(
    judge, sanitizer_reports,
    testing::Values(
        report_case{
            "undefined_behaviour",
            index_out_of_bounds,
            {"/sources", "/programs"},
            "    edit.c:23:10: runtime error: index 6 out of bounds for type 'int [6]'\n"
            "        #0 0x564028c55208 in main edit.c:23\n"
            "        #3 0x564028c55290 in _start (edit+0x1290)\n"
            "    \n"
            "    SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior edit.c:23:10 in \n",
            "indexes outside an array",
            "edit.c:23"},
        // Eight lines of the report at most, counted once the frames of others are left out.
        report_case{"a_write_past_a_block",
                    heap_overflow_in_strcpy,
                    {"/sources", "/programs"},
                    "    ==12==ERROR: AddressSanitizer: heap-buffer-overflow on address "
                    "0x602000000015\n"
                    "    WRITE of size 6 at 0x602000000015 thread T0\n"
                    "        #1 0x55d0c0a0b1c9 in copy_name names.c:7\n"
                    "        #2 0x55d0c0a0b2aa in main names.c:15\n"
                    "    \n"
                    "    0x602000000015 is located 0 bytes to the right of 5-byte region\n"
                    "    allocated by thread T0 here:\n"
                    "        #1 0x55d0c0a0b1b0 in copy_name names.c:6\n",
                    "writes outside a block of memory",
                    "names.c:7"},
        // Where the sources are not known, nothing tells the program's frames from others.
        report_case{"sources_not_known",
                    index_out_of_bounds,
                    {"", "/programs"},
                    "    /sources/edit.c:23:10: runtime error: index 6 out of bounds for type "
                    "'int [6]'\n"
                    "        #0 0x564028c55208 in main /sources/edit.c:23\n"
                    "        #1 0x7f92ff845249 in __libc_start_call_main "
                    "../sysdeps/nptl/libc_start_call_main.h:58\n"
                    "        #2 0x7f92ff845304 in __libc_start_main_impl ../csu/libc-start.c:360\n"
                    "        #3 0x564028c55290 in _start (/programs/edit+0x1290)\n"
                    "    \n"
                    "    SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior "
                    "/sources/edit.c:23:10 in \n",
                    "indexes outside an array",
                    ""},
        report_case{"no_report",
                    "Enter 5 numbers:\n",
                    {"/sources", "/programs"},
                    "",
                    "a memory error",
                    ""}),
    [](const testing::TestParamInfo<report_case>& info) { return info.param.name; });

} // namespace
