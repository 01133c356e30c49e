// Archives unpacked as the check unpacks them: every format the same tree; no entry out of the
// folder, no link, device or FIFO made, each named once; the bounds of an entry, a folder and the
// whole kept, with nothing cut short left behind; the names that course sites' exports give.
#include "checking/archives.hpp"
#include "checking/exports.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An entry to write: its path, its type, its bytes or where it links to.
struct entry {
    std::string path;
    unsigned type = AE_IFREG;
    std::string content = {};
    std::string link = {};
    // Says how archive_of reads link: as a hard link's target when set, otherwise as a symbolic
    // link's unless link is empty. A hard link keeps the type of a regular file.
    bool hard = false;
};

using writer_setup = int (*)(archive*);

// One archive format as the libarchive calls that set up a writer: set_format picks the container,
// and add_filter the compression around it. Zip, 7z and plain tar need no filter.
struct format {
    const char* name;
    writer_setup set_format;
    writer_setup add_filter; // or nullptr
};

// libarchive's write callback; out is the string that archive_of passed to archive_write_open. It
// must return the number of bytes taken, since a negative value would report a failed write.
la_ssize_t append(archive* /*writer*/, void* out, const void* data, std::size_t size)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
}

// Builds the archive in memory, entries in the order given and with names unaltered by this
// helper, so a test can hold paths that no ordinary packing of a folder would yield.
std::string archive_of(const format& as, const std::vector<entry>& entries)
{
    archive* writer = archive_write_new();
    // Format and filter have to be chosen before archive_write_open, which sets up the chain that
    // the bytes pass through.
    as.set_format(writer);
    if (as.add_filter != nullptr) {
        as.add_filter(writer);
    }
    std::string out;
    archive_write_open(writer, &out, nullptr, append, nullptr);
    for (const entry& each : entries) {
        archive_entry* header = archive_entry_new();
        archive_entry_set_pathname(header, each.path.c_str());
        archive_entry_set_filetype(header, each.type);
        archive_entry_set_perm(header, 0644);
        // The size belongs to the header, which is written ahead of the data, so it must be known
        // and set by then.
        archive_entry_set_size(header, static_cast<la_int64_t>(each.content.size()));
        if (each.hard) {
            archive_entry_set_hardlink(header, each.link.c_str());
        } else if (!each.link.empty()) {
            archive_entry_set_symlink(header, each.link.c_str());
        }
        if (each.type == AE_IFCHR) {
            archive_entry_set_rdev(header, makedev(1, 5));
        }
        archive_write_header(writer, header);
        archive_write_data(writer, each.content.data(), each.content.size());
        archive_entry_free(header);
    }
    // Closing writes what is still outstanding, such as a zip's central directory or the last
    // compressed block, through append. Before it, out is not a whole archive.
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

// A folder made for a test, and gone after it.
class scratch {
public:
    scratch()
    {
        // mkdtemp replaces the six X's in place, so it needs a writable string of our own; where
        // then keeps the finished path.
        std::string name = (fs::temp_directory_path() / "archives_tests-XXXXXX").string();
        where = ::mkdtemp(name.data());
    }
    ~scratch() { fs::remove_all(where); }
    // A copy would remove the folder in its destructor while the first object still used it.
    scratch(const scratch&) = delete;
    scratch& operator=(const scratch&) = delete;
    const fs::path& path() const { return where; }

private:
    fs::path where;
};

// One run seen from two sides: what the unpacker reports, and what is really on disk afterwards.
// Tests compare both, so an entry that is named as refused but made all the same is noticed.
struct unpacking {
    check::unpacked result;
    std::map<std::string, std::string> tree; // every path made, a folder's as "/", a file's bytes
};

std::map<std::string, std::string> tree_of(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& each : fs::recursive_directory_iterator(folder)) {
        // Keys are relative to the folder, so that trees from different scratch folders compare
        // equal.
        const std::string path = fs::relative(each.path(), folder).string();
        // Links are tested first because is_directory and is_regular_file follow them: a link to a
        // file would otherwise pass for the file itself.
        if (each.is_symlink()) {
            tree[path] = "a link";
        } else if (each.is_directory()) {
            tree[path] = "/";
        } else if (each.is_regular_file()) {
            std::ostringstream bytes;
            // For an empty file this insertion sets the stream's failbit, as no character was
            // inserted, but str() still gives the empty string that the tests expect.
            bytes << std::ifstream(each.path()).rdbuf();
            tree[path] = bytes.str();
        } else {
            tree[path] = "neither a file nor a folder";
        }
    }
    return tree;
}

// Writes the bytes to a file, unpacks it through a descriptor and reads the tree back before
// scratch removes it all. The folder "into" is not made here: unpack_archive has to make it, or
// tree_of throws.
unpacking unpacked(const std::string& bytes, const check::unpack_limits& limit = {})
{
    const scratch folder;
    const fs::path file = folder.path() / "given";
    // The stream is a temporary, closed at the end of this statement, so the bytes have reached
    // the file before it is opened for reading.
    std::ofstream(file, std::ios::binary) << bytes;
    const int opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    unpacking made;
    // The name given is class.zip whatever the format, which is why the expected notes start with
    // it even for a tar, and why the format must be told from the bytes.
    made.result = check::unpack_archive(opened, "class.zip", folder.path() / "into", limit);
    ::close(opened);
    made.tree = tree_of(folder.path() / "into");
    return made;
}

// Tests pick formats by index: 0 for zip, 1 for tar, 2 for tar.gz and 4 for tar.xz. A new format
// goes at the end, or those tests quietly run on another one.
constexpr std::array<format, 6> formats = {{
    {"zip", archive_write_set_format_zip, nullptr},
    {"tar", archive_write_set_format_pax_restricted, nullptr},
    {"tar.gz", archive_write_set_format_pax_restricted, archive_write_add_filter_gzip},
    {"tar.bz2", archive_write_set_format_pax_restricted, archive_write_add_filter_bzip2},
    {"tar.xz", archive_write_set_format_pax_restricted, archive_write_add_filter_xz},
    {"7z", archive_write_set_format_7zip, nullptr},
}};

TEST(Archives, every_format_unpacks_to_the_same_tree)
{
    const std::vector<entry> honest = {
        {"ann/", AE_IFDIR},
        {"ann/sum_of_three.c", AE_IFREG, "int main(void) { return 0; }\n"},
        {"ann/hello", AE_IFREG, "#define GREETING 1\n"},
        {"ann/report.pdf", AE_IFREG, "%PDF-1.4 what the check does not read"},
        {"bob/lab1/name_echo.cpp", AE_IFREG, "int main() {}\n"},
    };
    // The PDF is there by name but empty, while hello, which has no extension, keeps its bytes.
    // bob and bob/lab1 have no entries of their own and are made for the file below them.
    const std::map<std::string, std::string> expected = {
        {"ann", "/"},
        {"ann/sum_of_three.c", "int main(void) { return 0; }\n"},
        {"ann/hello", "#define GREETING 1\n"},
        {"ann/report.pdf", ""},
        {"bob", "/"},
        {"bob/lab1", "/"},
        {"bob/lab1/name_echo.cpp", "int main() {}\n"},
    };
    for (const format& as : formats) {
        const unpacking made = unpacked(archive_of(as, honest));
        EXPECT_EQ(made.tree, expected) << as.name;
        // The note after << is read only when the expectation fails, which is when there is a
        // first note to read.
        EXPECT_TRUE(made.result.notes.empty()) << as.name << ": " << made.result.notes.front();
        // Counts the archive's five entries, not the seven paths made from them.
        EXPECT_EQ(made.result.entries, honest.size()) << as.name;
    }
}

TEST(Archives, what_leads_out_or_is_no_file_is_named_and_not_made)
{
    // One entry that might do harm, and the note it must give. An empty note means that the entry
    // is to be unpacked without a word.
    struct hostile_case {
        entry given;
        std::string note; // after "class.zip: "
    };
    // The cases go into one archive, so their order is the order of the notes. Backslashes
    // separate folders as slashes do, and a note shows each of them doubled. The folder of 40
    // letters is the counterpart that must be accepted, against a file name of 302 characters that
    // must not.
    const std::vector<hostile_case> cases = {
        {{"../up.c", AE_IFREG, "x"}, "../up.c is not unpacked: its path leads out of the archive"},
        {{"eve/../../up.c", AE_IFREG, "x"},
         "eve/../../up.c is not unpacked: its path leads out of the archive"},
        {{"/etc/abs.c", AE_IFREG, "x"},
         "/etc/abs.c is not unpacked: its path leads out of the archive"},
        {{"eve\\..\\..\\win.c", AE_IFREG, "x"},
         "eve\\\\..\\\\..\\\\win.c is not unpacked: its path leads out of the archive"},
        {{"eve/link.c", AE_IFLNK, "", "/etc/shadow"},
         "eve/link.c is not unpacked: it is a symbolic link"},
        {{"eve/hard.c", AE_IFREG, "", "/etc/shadow", true},
         "eve/hard.c is not unpacked: it is a hard link"},
        {{"eve/fifo.c", AE_IFIFO}, "eve/fifo.c is not unpacked: it is a FIFO"},
        {{"eve/zero.c", AE_IFCHR}, "eve/zero.c is not unpacked: it is a device"},
        {{"eve/sum_of_three.c/x.c", AE_IFREG, "x"},
         "eve/sum_of_three.c/x.c is not unpacked: a file of the archive has the name of a "
         "folder above it"},
        {{"eve/sum_of_three.c", AE_IFREG, "second"},
         "eve/sum_of_three.c is not unpacked: the archive holds an entry of that name before it"},
        {{std::string(40, 'a') + "/" + "deep.c", AE_IFREG, "x"}, ""},
        {{"eve/" + std::string(300, 'n') + ".c", AE_IFREG, "x"},
         "eve/" + std::string(300, 'n') + ".c is not unpacked: its path is too long or too deep"},
    };
    // Has to come first: one case uses this file as a folder and another repeats its name. The
    // tree below must still hold "first", which shows that neither replaced it.
    std::vector<entry> entries = {{"eve/sum_of_three.c", AE_IFREG, "first"}};
    std::vector<std::string> expected;
    for (const hostile_case& each : cases) {
        entries.push_back(each.given);
        if (!each.note.empty()) {
            expected.push_back("class.zip: " + each.note);
        }
    }
    // Tar, because its headers can carry hard links, FIFOs and devices as well as files.
    const unpacking made = unpacked(archive_of(formats[1], entries));
    EXPECT_EQ(made.result.notes, expected);
    const std::map<std::string, std::string> tree = {
        {"eve", "/"},
        {"eve/sum_of_three.c", "first"},
        {std::string(40, 'a'), "/"},
        {std::string(40, 'a') + "/deep.c", "x"},
    };
    EXPECT_EQ(made.tree, tree);
}

TEST(Archives, the_bounds_of_an_entry_a_folder_and_the_whole)
{
    // Sized so that each bound is met by its own entry. In ann, a.c and b.c take 180 bytes and c.c
    // would make 270, over 250. In the whole, four sources of 90 make 360 and cid/a.c would make
    // 450, over 400. The other bounds are too large to matter here.
    const check::unpack_limits limit{.each = 100,
                                     .folder = 250,
                                     .folder_entries = 4,
                                     .total = 400,
                                     .entries = 1000,
                                     .decompressed = 100'000,
                                     .decompressed_in_memory = 100'000};
    const std::string ninety(90, 'x');
    const std::vector<entry> entries = {
        {"ann/large.c", AE_IFREG, std::string(101, 'x')},
        {"ann/a.c", AE_IFREG, ninety},
        {"ann/b.c", AE_IFREG, ninety},
        {"ann/c.c", AE_IFREG, ninety},   // over the folder's 250 bytes
        {"ann/d.pdf", AE_IFREG, ninety}, // names only: no bytes
        {"ann/e.pdf", AE_IFREG, ninety}, // the folder's fourth entry
        {"ann/f.pdf", AE_IFREG, ninety}, // and its fifth
        {"bob/a.c", AE_IFREG, ninety},
        {"bob/b.c", AE_IFREG, ninety},
        {"cid/a.c", AE_IFREG, ninety}, // over the whole's 400 bytes: the end
        {"cid/b.c", AE_IFREG, "not read"},
    };
    // A zip and a compressed tar must give the same notes and tree, though they are read in
    // different ways.
    for (const format& as : {formats[0], formats[2]}) {
        const unpacking made = unpacked(archive_of(as, entries), limit);
        // Refused entries use up nothing: large.c and c.c are not among ann's four entries, which
        // are a.c, b.c, d.pdf and e.pdf. The first three notes pass over one entry each; the last
        // ends the unpacking, so cid/b.c gets no note of its own.
        const std::vector<std::string> notes = {
            "class.zip: ann/large.c is not unpacked: it is more than 100 bytes, the most that a "
            "source may be",
            "class.zip: ann/c.c is not unpacked: its folder already holds 250 bytes, as much as a "
            "student's sources may take",
            "class.zip: ann/f.pdf is not unpacked: its folder already holds 4 entries",
            "class.zip: the entries from cid/a.c on are not unpacked: they would take more than "
            "400 bytes"};
        EXPECT_EQ(made.result.notes, notes) << as.name;
        // cid is there but empty: its folder was made before the whole's bound ended the
        // unpacking, and no part of a.c stays behind.
        const std::map<std::string, std::string> tree = {
            {"ann", "/"},
            {"ann/a.c", ninety},
            {"ann/b.c", ninety},
            {"ann/d.pdf", ""},
            {"ann/e.pdf", ""},
            {"bob", "/"},
            {"bob/a.c", ninety},
            {"bob/b.c", ninety},
            {"cid", "/"},
        };
        EXPECT_EQ(made.tree, tree) << as.name;
    }
}

TEST(Archives, what_is_passed_over_is_bounded_and_entries_are_counted)
{
    // The 8000 bytes of zeros.c lie between the two bounds on decompressing: within the 10,000
    // that hold for the tar.gz, over the 5000 that the tar.xz gets. At more than 100 bytes the
    // entry is never unpacked itself.
    const check::unpack_limits limit{
        .each = 100, .decompressed = 10'000, .decompressed_in_memory = 5'000};
    // bob/a.c is the marker: it is in the tree only if the reader got past the large entry before
    // it.
    const std::vector<entry> passed_over = {{"ann/zeros.c", AE_IFREG, std::string(8000, '\0')},
                                            {"bob/a.c", AE_IFREG, "x"}};
    // Past an entry too large for a source: free in a zip, whose directory says where the next
    // starts, and in a tar.gz by decompressing it, within what xz may decompress less.
    EXPECT_TRUE(unpacked(archive_of(formats[0], passed_over), limit).tree.contains("bob/a.c"));
    EXPECT_TRUE(unpacked(archive_of(formats[2], passed_over), limit).tree.contains("bob/a.c"));
    const unpacking xz = unpacked(archive_of(formats[4], passed_over), limit);
    EXPECT_FALSE(xz.tree.contains("bob/a.c"));
    EXPECT_EQ(xz.result.notes.back(),
              "class.zip: the entries from ann/zeros.c on are not unpacked: reading them means "
              "decompressing more than 5000 bytes");

    std::vector<entry> many;
    for (int i = 0; i < 30; ++i) {
        many.push_back({"f" + std::to_string(i) + ".c", AE_IFREG, "x"});
    }
    const unpacking crowded =
        unpacked(archive_of(formats[0], many), {.folder_entries = 5, .entries = 20});
    EXPECT_EQ(crowded.tree.size(), 5u);
    // Of 30 files in one folder, f0 to f4 are made and f5 to f19 refused, 15 in all. Ten of those
    // are named one by one, one note counts the other 5, and one more says that the archive ends
    // at f20.
    EXPECT_EQ(crowded.result.notes.size(), 10u + 1 + 1);
    EXPECT_EQ(crowded.result.notes[10],
              "class.zip: 5 more entries are not unpacked: their folder already holds 5 entries");
    EXPECT_EQ(crowded.result.notes[11],
              "class.zip: the entries from f20.c on are not unpacked: the archive holds more than "
              "20 entries");
}

TEST(Archives, a_file_that_is_no_archive_is_refused)
{
    // Bytes that are no archive raise an exception instead of giving a note. On its way out of
    // unpacked, scratch's destructor still removes the folder.
    EXPECT_THROW(unpacked("just some text, no archive\n"), check::unreadable_archive);
}

TEST(Archives, the_zip_of_reports_unpacks_to_its_files)
{
    // Only files are given, yet the tree expected below has their folders too: zip_of has to write
    // an entry for each folder. The ë checks that a name outside ASCII survives.
    const std::string zip = check::zip_of(
        {{"Zoë Ng_12_assignsubmission_file_/report.txt", "a\n"}, {"ann/report.txt", "b\n"}});
    // Read as a course site's reader reads UTF-8 names.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    // The locale is the whole process's, so it is put back once the names are read. The old name
    // was copied into a string because a later setlocale may overwrite what the call returned.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    // The reader works on zip's own memory, which must stay alive and unchanged until
    // archive_read_free.
    ASSERT_EQ(archive_read_open_memory(reader, zip.data(), zip.size()), ARCHIVE_OK);
    std::map<std::string, std::string> read;
    archive_entry* header = nullptr;
    while (archive_read_next_header(reader, &header) == ARCHIVE_OK) {
        ASSERT_NE(archive_entry_pathname_utf8(header), nullptr);
        // Indexing makes the key even if no data follows, which is how a folder's entry comes to
        // be in the map with empty content. The key is a copy, as the header's text lasts only
        // until the next header.
        std::string& content = read[archive_entry_pathname_utf8(header)];
        std::array<char, 64> buffer{};
        // Reads 64 bytes at a time until 0, the end of the entry, or a negative value, an error;
        // either ends the loop.
        for (la_ssize_t got = 0;
             (got = archive_read_data(reader, buffer.data(), buffer.size())) > 0;) {
            content.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    archive_read_free(reader);
    std::setlocale(LC_CTYPE, before.c_str());
    const std::map<std::string, std::string> tree = {
        {"Zoë Ng_12_assignsubmission_file_/", ""},
        {"Zoë Ng_12_assignsubmission_file_/report.txt", "a\n"},
        {"ann/", ""},
        {"ann/report.txt", "b\n"}};
    EXPECT_EQ(read, tree);
}

TEST(Archives, named_as_archives)
{
    // Case does not matter, and the short forms such as tgz count as well as the double
    // extensions.
    for (const char* name : {"class.zip",
                             "a.TAR.GZ",
                             "b.tgz",
                             "c.tar.bz2",
                             "d.tbz2",
                             "e.tar.xz",
                             "f.txz",
                             "g.7z",
                             "h.tar"}) {
        EXPECT_TRUE(check::archive_named(name)) << name;
    }
    // A bare zip or tar has no extension and .zip has nothing before it. a.gz may be any single
    // compressed file, so gz counts only after tar.
    for (const char* name : {"zip", ".zip", "a.gz", "a.c", "tar"}) {
        EXPECT_FALSE(check::archive_named(name)) << name;
    }
}

TEST(Exports, the_names_that_course_sites_give)
{
    // folder says whether the name is a folder's, read by export_folder, or a file's, read by
    // export_file. An empty read means that the name must not be taken for an export's.
    struct name_case {
        const char* name;
        bool folder;
        std::optional<check::export_name> read;
    };
    using check::export_name;
    // Text typed online is given the folder name of the files handed in, so both lead to one
    // student, with handed_in false to tell them apart. A student's name may itself hold an
    // underscore, as Ann_B does. In the second style the LATE mark and the second number are
    // dropped. Refused are an id that is not a number, an empty student and an empty file name;
    // the first refused name is the one that is accepted as a folder's.
    const std::vector<name_case> cases = {
        {"Full Name_123456_assignsubmission_file_",
         true,
         export_name{"Full Name", "123456", "Full Name_123456_assignsubmission_file_", true, ""}},
        {"Full Name_123456_assignsubmission_onlinetext_",
         true,
         export_name{"Full Name", "123456", "Full Name_123456_assignsubmission_file_", false, ""}},
        {"Ann_B_7_assignsubmission_file_sum_of_three.c",
         false,
         export_name{"Ann_B", "7", "Ann_B_7_assignsubmission_file_", true, "sum_of_three.c"}},
        {"Ann_7_assignsubmission_onlinetext_onlinetext.html",
         false,
         export_name{"Ann", "7", "Ann_7_assignsubmission_file_", false, "onlinetext.html"}},
        {"smithann_5001_90011_sum_of_three.c",
         false,
         export_name{"smithann", "5001", "smithann_5001", true, "sum_of_three.c"}},
        {"smithann_LATE_5001_90011_sum_of_three-1.c",
         false,
         export_name{"smithann", "5001", "smithann_5001", true, "sum_of_three-1.c"}},
        {"Full Name_123456_assignsubmission_file_", false, std::nullopt},
        {"Ann_x_assignsubmission_file_a.c", false, std::nullopt},
        {"_7_assignsubmission_file_a.c", false, std::nullopt},
        {"sum_1_2_3.c", false, std::nullopt},
        {"Smithann_5001_90011_a.c", false, std::nullopt},
        {"smithann_5001_90011_", false, std::nullopt},
        {"sum_of_three.c", false, std::nullopt},
        {"ann", true, std::nullopt},
    };
    for (const name_case& each : cases) {
        const std::optional<export_name> read =
            each.folder ? check::export_folder(each.name) : check::export_file(each.name);
        // An ASSERT, not an EXPECT: the comparison below dereferences both optionals, so they must
        // agree on holding a value.
        ASSERT_EQ(read.has_value(), each.read.has_value()) << each.name;
        if (read) {
            // Ties the five fields into tuples of references, so they are compared together
            // without export_name needing an operator== of its own.
            EXPECT_EQ(std::tie(read->student, read->id, read->folder, read->handed_in, read->file),
                      std::tie(each.read->student,
                               each.read->id,
                               each.read->folder,
                               each.read->handed_in,
                               each.read->file))
                << each.name;
        }
    }
}

TEST(Exports, a_file_handed_in_again)
{
    // A name as handed in, the name it had the first time, and the number of the repeat; round 0
    // means that the name is left as it is.
    struct again_case {
        const char* name;
        const char* first;
        unsigned round;
    };
    // A dash and digits are taken off only at the end of the stem, with the extension kept:
    // sum_of_three-12.cpp gives sum_of_three.cpp and 12. The last three stay whole because what
    // follows the last dash is not all digits, or because nothing stands before the dash.
    for (const auto& [name, first, round] :
         {again_case{"sum_of_three-1.c", "sum_of_three.c", 1},
          again_case{"sum_of_three-12.cpp", "sum_of_three.cpp", 12},
          again_case{"hello-2", "hello", 2},
          again_case{"sum_of_three.c", "sum_of_three.c", 0},
          again_case{"sum-of-three.c", "sum-of-three.c", 0},
          again_case{"-1.c", "-1.c", 0},
          again_case{"a-1x.c", "a-1x.c", 0}}) {
        const check::handed_in_again read = check::first_name_of(name);
        EXPECT_EQ(read.name, first) << name;
        EXPECT_EQ(read.round, round) << name;
    }
}

} // namespace
