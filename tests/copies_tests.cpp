// What the check reads of a submission's files, as root outside the sandbox: each file opened
// once without following a link, read from that descriptor and only so far.
#include "runner/copies.hpp"
#include "runner/process.hpp"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next step opens, renames or links it. A file already there is emptied first.
void write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Reads the file whole, zero bytes included. It follows links, and a file that cannot be opened
// gives an empty string, so a missing copy shows up as a mismatch with the text expected.
std::string read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name becomes part of the test's name, so it holds only letters, digits and underscores. The
// flag missing sets a name with nothing behind it apart from something that is there but is not a
// regular file.
struct left_case {
    std::string name;
    std::function<void(const fs::path&)> leave; // puts something at folder / "left.txt"
    std::string not_read;
    bool missing = false;
};

class left_files : public testing::TestWithParam<left_case> {};

// None of the cases leaves a regular file, so bytes must stay empty throughout. Returning at all
// is part of the check: a plain blocking open of the FIFO would wait for a writer, and /dev/zero
// has no end.
TEST_P(left_files, are_read_only_as_regular_files)
{
    const runner::temporary_directory folder;
    GetParam().leave(folder.path() / "left.txt");
    const runner::descriptor open = runner::open_folder(folder.path());
    const runner::left_file left = runner::read_left_file(open.get(), "left.txt", 100);
    EXPECT_EQ(left.not_read, GetParam().not_read);
    EXPECT_EQ(left.missing, GetParam().missing);
    EXPECT_EQ(left.bytes, "");
}

// Binding creates the socket's entry in the folder, and the entry stays after the descriptor
// closes on return. The reader therefore meets a socket that nobody listens on.
void unix_socket(const fs::path& path)
{
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // The array starts as zeros and the copy leaves its last byte alone, so the path stays
    // terminated. A path too long for it would be cut short, and the socket would then appear
    // under another name.
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const runner::descriptor made(::socket(AF_UNIX, SOCK_STREAM, 0));
    ASSERT_EQ(::bind(made.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

INSTANTIATE_TEST_SUITE_P(
    runner, left_files,
    testing::Values(
        left_case{"a_link_to_a_secret",
                  [](const fs::path& left) {
                      // The file behind the link exists and can be read, so following the link
                      // would succeed and put its text in bytes. Only a refusal of the link itself
                      // gives the expected result.
                      write(left.parent_path() / "secret", "the teacher's");
                      fs::create_symlink(left.parent_path() / "secret", left);
                  },
                  "is a link, not a file"},
        left_case{"a_link_to_dev_zero",
                  [](const fs::path& left) { fs::create_symlink("/dev/zero", left); },
                  "is a link, not a file"},
        left_case{"a_fifo_without_a_writer",
                  [](const fs::path& left) { ASSERT_EQ(::mkfifo(left.c_str(), 0644), 0); },
                  "is a FIFO, not a file"},
        left_case{"a_folder",
                  [](const fs::path& left) { fs::create_directory(left); },
                  "is a folder, not a file"},
        left_case{"a_socket", unix_socket, "is a socket, not a file"},
        left_case{
            "nothing", [](const fs::path&) {}, "cannot be read: No such file or directory", true}),
    [](const testing::TestParamInfo<left_case>& info) { return info.param.name; });

// The limit bounds the bytes kept, not the size reported: of 5000 bytes with a limit of 100, bytes
// holds the first 100, size still says 5000, and cut() tells that the two differ.
TEST(left_files, are_read_no_further_than_asked)
{
    const runner::temporary_directory folder;
    write(folder.path() / "long.txt", std::string(5000, 'x'));
    const runner::descriptor open = runner::open_folder(folder.path());
    const runner::left_file left = runner::read_left_file(open.get(), "long.txt", 100);
    EXPECT_EQ(left.bytes, std::string(100, 'x'));
    EXPECT_EQ(left.size, 5000u);
    EXPECT_TRUE(left.cut());
}

// A student's file, opened by the check, then swapped for another file or for a link to a
// secret before it is copied: the copy is of what was opened.
TEST(copy_open_file, copies_what_was_opened_whatever_took_its_name_since)
{
    const runner::temporary_directory folder;
    const fs::path& base = folder.path();
    fs::create_directories(base / "student");
    fs::create_directories(base / "copy");
    write(base / "student" / "program", "the student's program");
    write(base / "secret", "the teacher's secret");
    const runner::descriptor student = runner::open_folder(base / "student");
    const runner::descriptor copy = runner::open_folder(base / "copy");

    // Opened before the name changes hands. From here on the descriptor stands for the first file,
    // whatever the name "program" leads to later.
    const runner::opened_file opened = runner::open_in(student.get(), "program");
    ASSERT_TRUE(opened.is_regular());
    write(base / "student" / "other", "another program");
    // The rename replaces the name in one step; the first file loses its last name but lives on
    // while the descriptor is open.
    fs::rename(base / "student" / "other", base / "student" / "program");
    // 21 is the length of "the student's program".
    runner::copy_open_file(opened.file.get(), 21, copy.get(), "swapped", 0755);
    fs::remove(base / "student" / "program");
    fs::create_symlink(base / "secret", base / "student" / "program");
    // The same descriptor is copied a second time and must again give all 21 bytes. A copy that
    // read on from where the first one stopped would come out empty.
    runner::copy_open_file(opened.file.get(), 21, copy.get(), "linked", 0755);

    for (const std::string name : {"swapped", "linked"}) {
        EXPECT_EQ(read(base / "copy" / name), "the student's program") << name;
        EXPECT_EQ(fs::status(base / "copy" / name).permissions(), fs::perms(0755)) << name;
    }
}

TEST(copy_open_file, keeps_holes_and_stops_at_the_size_it_was_given)
{
    const runner::temporary_directory folder;
    const fs::path sparse = folder.path() / "sparse";
    // The second write lands at byte 8388608, so the file is 8388611 bytes long with a hole
    // between "start" and "end".
    constexpr off_t far = 8 << 20;
    {
        const runner::descriptor file(::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644));
        ASSERT_EQ(::pwrite(file.get(), "start", 5, 0), 5);
        ASSERT_EQ(::pwrite(file.get(), "end", 3, far), 3);
    }
    const runner::descriptor open = runner::open_folder(folder.path());
    const runner::opened_file opened = runner::open_in(open.get(), "sparse");
    // It grows after its size was taken.
    {
        // Five more bytes make the file 8388616 long, while opened.status still says 8388611. The
        // copy has to stop at the size it is given, not at the end it finds.
        std::ofstream(sparse, std::ios::app) << "grown";
    }
    runner::copy_open_file(opened.file.get(),
                           static_cast<std::uintmax_t>(opened.status.st_size),
                           open.get(),
                           "copy",
                           0644);

    const std::string copied = read(folder.path() / "copy");
    ASSERT_EQ(copied.size(), static_cast<std::size_t>(far + 3));
    EXPECT_EQ(copied.substr(0, 5), "start");
    EXPECT_EQ(copied.substr(far), "end");
    // From byte 5 on, the first byte that is not zero must be the "e" of "end": the hole reads as
    // zeros and nothing has moved.
    EXPECT_EQ(copied.find_first_not_of('\0', 5), static_cast<std::size_t>(far));
    struct stat status {};
    ASSERT_EQ(::stat((folder.path() / "copy").c_str(), &status), 0);
    // st_blocks counts units of 512 bytes. Eight mebibytes written out as zeros would take far
    // more than the one mebibyte allowed here, though the contents would compare equal.
    EXPECT_LT(status.st_blocks * 512, 1 << 20) << "the hole was written as data";
}

// A folder of every kind of entry, copied with limits of 1000 bytes a file and 1500 in all.
TEST(copy_sources, copies_the_sources_and_headers_within_their_limits_and_names_the_rest)
{
    const runner::temporary_directory folder;
    const fs::path from = folder.path() / "student";
    fs::create_directories(from);
    // The total adds up only what is copied: b.h takes 900 of 1500, c.hpp would make 1800 and is
    // left out, then hello (26 bytes) and main.c (100) still fit, at 1026. This result needs b.h
    // to come before c.hpp.
    write(from / "main.c", std::string(100, 'c'));
    write(from / "b.h", std::string(900, 'b'));
    write(from / "c.hpp", std::string(900, 'h'));               // over what is left
    write(from / "large.h", std::string(1001, 'l'));            // over the limit of one
    write(from / "hello", "a header without an ending");        // copied
    write(from / "notes.txt", "neither a source nor a header"); // passed over
    write(from / "program", "an executable of another build");  // passed over
    fs::permissions(from / "program", fs::perms(0755));
    write(folder.path() / "answer.c", "the teacher's answer");
    // By its type a hard link is a regular file like the others; only its link count of 2 gives it
    // away. The answer lies in the same temporary folder because a hard link cannot cross file
    // systems.
    fs::create_hard_link(folder.path() / "answer.c", from / "twice.c");
    fs::create_symlink(folder.path() / "answer.c", from / "link.h");
    ASSERT_EQ(::mkfifo((from / "fifo.h").c_str(), 0644), 0);
    fs::create_directory(from / "folder.h");

    const fs::path to = folder.path() / "copy";
    const std::vector<runner::left_out> left =
        runner::copy_sources(from, to, {.each = 1000, .total = 1500});

    using enum runner::left_out::reason;
    // The list is compared in order, here by name. Files passed over, notes.txt and program, must
    // not appear in it: only entries that look like sources or headers but were refused are
    // reported.
    const std::vector<runner::left_out> expected = {
        {.name = "c.hpp", .why = over_the_total, .type = S_IFREG, .size = 900},
        {.name = "fifo.h", .why = not_a_file, .type = S_IFIFO},
        {.name = "folder.h", .why = not_a_file, .type = S_IFDIR},
        {.name = "large.h", .why = too_large, .type = S_IFREG, .size = 1001},
        {.name = "link.h", .why = not_a_file, .type = S_IFLNK},
        {.name = "twice.c", .why = hard_link, .type = S_IFREG, .size = 20, .links = 2},
    };
    EXPECT_EQ(left, expected);
    // A directory is iterated in no fixed order, so the names are gathered in a set before they
    // are compared.
    std::set<std::string> copied;
    for (const auto& entry : fs::directory_iterator(to)) {
        const std::string name = entry.path().filename().string();
        copied.insert(name);
        EXPECT_EQ(read(entry.path()), read(from / name)) << name;
        EXPECT_EQ(entry.status().permissions(), fs::perms(0644)) << name;
    }
    EXPECT_EQ(copied, (std::set<std::string>{"b.h", "hello", "main.c"}));
}

} // namespace

namespace {

// Threads that each copy an executable and run the copy at once, as the check's workers do with
// a build's executables: a run never finds its copy still open for writing in a child that
// another thread forked meanwhile (ETXTBSY).
TEST(copied_executables, run_at_once_beside_other_copies_and_forks)
{
    const runner::temporary_directory folder;
    // One descriptor of the target folder serves all the threads, which keep out of each other's
    // way by the names of their copies, such as "3-17".
    const runner::descriptor target(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
    std::atomic<int> failed = 0;
    std::vector<std::jthread> workers;
    for (int worker = 0; worker < 8; ++worker) {
        // The worker number is captured by value, as the loop changes it while threads already
        // run. The rest is captured by reference and must outlive the threads.
        workers.emplace_back([&, worker] {
            for (int copy = 0; copy < 25; ++copy) {
                const runner::descriptor from(::open("/usr/bin/true", O_RDONLY));
                struct stat status {};
                ::fstat(from.get(), &status);
                const std::string name = std::to_string(worker) + "-" + std::to_string(copy);
                runner::copy_open_file(from.get(),
                                       static_cast<std::uintmax_t>(status.st_size),
                                       target.get(),
                                       name,
                                       0755);
                const runner::run_result run =
                    runner::run(folder.path() / name, {}, {.directory = folder.path()});
                if (run.status != 0) {
                    ++failed;
                    ADD_FAILURE() << name << ": " << run.errors;
                }
            }
        });
    }
    // Destroying a jthread joins it, so all 200 copies have run before the count is read.
    workers.clear();
    EXPECT_EQ(failed, 0);
}

} // namespace
