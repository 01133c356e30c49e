// Archives read and written with libarchive. An archive is untrusted: its entries are made here,
// in a folder of the check's own, by this code alone (never libarchive's writer to disk), as
// plain folders and regular files, each opened fresh without following a link; nothing else is
// made, and every entry, folder and the whole is bounded before it is written.
#include "checking/archives.hpp"

#include "checking/archive_entries.hpp"
#include "command_line/names.hpp"

#include "runner/descriptor.hpp"
#include "text/units.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace check {

namespace {

namespace fs = std::filesystem;

// The thread's locale while it lives: UTF-8, so that libarchive hands over as they are the names
// that an archive marks as UTF-8 (in the C locale it has no name for them), and writes names so.
// A name in another code page, such as an old zip's, comes as its bytes.
class utf8_names {
public:
    utf8_names()
        : utf8(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr))
    {
        if (utf8 != nullptr) {
            before = ::uselocale(utf8);
        }
    }
    ~utf8_names()
    {
        if (utf8 != nullptr) {
            ::uselocale(before);
            ::freelocale(utf8);
        }
    }
    utf8_names(const utf8_names&) = delete;
    utf8_names& operator=(const utf8_names&) = delete;

private:
    locale_t utf8;
    locale_t before = nullptr;
};

struct free_reader {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using reader = std::unique_ptr<archive, free_reader>;

struct free_writer {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
using writer = std::unique_ptr<archive, free_writer>;

std::string error_of(archive* handle)
{
    const char* said = archive_error_string(handle);
    return said != nullptr ? said : "an error of libarchive";
}

// The decompressors that libarchive runs itself; one it would run as another program, where it
// was built without its library, is not taken (libarchive warns of that as it adds it).
using support = int (*)(archive*);
constexpr std::array<support, 4> decompressors = {archive_read_support_filter_gzip,
                                                  archive_read_support_filter_bzip2,
                                                  archive_read_support_filter_xz,
                                                  archive_read_support_filter_lzma};

bool runs_it_itself(support decompressor)
{
    const reader trial(archive_read_new());
    return decompressor(trial.get()) == ARCHIVE_OK;
}

std::uint64_t little_endian(const unsigned char* at, int bytes)
{
    std::uint64_t read = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        read = read << 8 | at[i];
    }
    return read;
}

// The entries that a zip's central directory says it holds, from its end record (or its zip64
// end record), or 0 where the file has none: libarchive reads the whole directory into memory
// before the first entry, some 160 bytes an entry.
std::uint64_t zip_entries(int file)
{
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        return 0;
    }
    constexpr off_t end_record = 22;
    constexpr off_t longest_comment = 65535;
    const off_t tail = std::min<off_t>(status.st_size, end_record + longest_comment);
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    if (tail < end_record ||
        ::pread(file, bytes.data(), bytes.size(), status.st_size - tail) != tail) {
        return 0;
    }
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    for (off_t at = tail - end_record; at >= 0; --at) {
        const unsigned char* record = start + at;
        if (std::memcmp(record, "PK\5\6", 4) != 0) {
            continue;
        }
        const std::uint64_t entries = little_endian(record + 10, 2);
        if (entries != 0xffff || at < 20 || std::memcmp(record - 20, "PK\6\7", 4) != 0) {
            return entries;
        }
        std::array<unsigned char, 56> zip64{};
        const auto where = static_cast<off_t>(little_endian(record - 20 + 8, 8));
        if (where < 0 || ::pread(file, zip64.data(), zip64.size(), where) != 56 ||
            std::memcmp(zip64.data(), "PK\6\6", 4) != 0) {
            return entries;
        }
        return little_endian(zip64.data() + 32, 8);
    }
    return 0;
}

// A reader of the formats taken, open on the file; a zip whose directory holds more entries
// than may be read is read entry by entry from the start instead, in bounded memory.
reader reader_of(int file, const unpack_limits& limit)
{
    reader opened(archive_read_new());
    archive* handle = opened.get();
    if (zip_entries(file) > limit.entries) {
        archive_read_support_format_zip_streamable(handle);
    } else {
        archive_read_support_format_zip(handle);
    }
    archive_read_support_format_tar(handle);
    archive_read_support_format_7zip(handle);
    for (const support decompressor : decompressors) {
        if (runs_it_itself(decompressor)) {
            decompressor(handle);
        }
    }
    if (archive_read_open_fd(handle, file, 64 * 1024) != ARCHIVE_OK) {
        throw unreadable_archive(error_of(handle));
    }
    return opened;
}

// The end of an unpacking before the archive's end, with why.
struct stop {
    std::string why;
};

// Why an entry of that type, which is not a regular file's nor a folder's, is not unpacked.
not_unpacked no_file_of(unsigned type)
{
    switch (type) {
    case AE_IFLNK: return not_unpacked::symbolic_link;
    case AE_IFCHR:
    case AE_IFBLK: return not_unpacked::device;
    case AE_IFIFO: return not_unpacked::fifo;
    case AE_IFSOCK: return not_unpacked::socket;
    default: return not_unpacked::not_a_file;
    }
}

// Whether the check reads what a file of this name holds, or only its name.
bool contents_read(std::string_view name)
{
    return runner::copied_for_a_compile(name) || archive_named(name);
}

// One archive being unpacked into a folder.
class unpacking {
public:
    unpacking(archive* handle, fs::path into, std::string_view shown, const unpack_limits& limit)
        : handle(handle),
          into(std::move(into)),
          limit(limit),
          notes(shown, limit)
    {
    }

    // The entry whose header was just read, and its data.
    void take(archive_entry* entry)
    {
        if (!bounds_known) {
            know_the_bounds();
        }
        const char* raw = archive_entry_pathname(entry);
        if (raw == nullptr) {
            raw = archive_entry_pathname_utf8(entry);
        }
        if (raw == nullptr) {
            notes.add(not_unpacked::unnamed, "an entry");
            pass_over(entry);
            return;
        }
        path = raw;
        folders_above.clear();
        const std::optional<std::vector<std::string>> parts = parts_of(path);
        if (!parts) {
            left_out(not_unpacked::outside, entry);
            return;
        }
        if (parts->empty()) {
            pass_over(entry);
            return;
        }
        if (too_long(path, *parts)) {
            left_out(not_unpacked::too_long, entry);
            return;
        }
        folders_above.assign(parts->begin(), parts->end() - 1);
        const auto type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) != nullptr) {
            left_out(not_unpacked::hard_link, entry);
        } else if (type == AE_IFDIR) {
            if (make_folders(*parts, parts->size())) {
                pass_over(entry);
            } else {
                left_out(not_unpacked::clash, entry);
            }
        } else if (type != AE_IFREG) {
            left_out(no_file_of(type), entry);
        } else if (archive_entry_is_encrypted(entry) != 0) {
            notes.add(not_unpacked::encrypted, path);
            make_folders(folders_above, folders_above.size());
            pass_over_by_the_library(entry);
        } else {
            unpack_file(entry, *parts);
        }
    }

    std::vector<std::string> lines_of_notes() const { return notes.lines(); }

    // The unpacking ends before the entry of that path, or the one being taken.
    void stopped_at(const std::string& why, const char* before = nullptr)
    {
        notes.stopped_at(before != nullptr ? before : path, why);
    }

private:
    // The bounds that depend on the format, known once its first header has been read: whether
    // passing over an entry costs nothing (a zip's entry of known size, an uncompressed tar,
    // which libarchive seeks past) or decompressing it, and how much may be decompressed.
    void know_the_bounds()
    {
        bounds_known = true;
        const int format = archive_format(handle) & ARCHIVE_FORMAT_BASE_MASK;
        zip = format == ARCHIVE_FORMAT_ZIP;
        const int filters = archive_filter_count(handle);
        uncompressed_tar = format == ARCHIVE_FORMAT_TAR && filters == 1;
        bool in_memory = format == ARCHIVE_FORMAT_7ZIP;
        for (int i = 0; i < filters; ++i) {
            const int code = archive_filter_code(handle, i);
            in_memory = in_memory || code == ARCHIVE_FILTER_XZ || code == ARCHIVE_FILTER_LZMA ||
                        code == ARCHIVE_FILTER_LZIP;
        }
        most_decompressed = in_memory ? limit.decompressed_in_memory : limit.decompressed;
    }

    // An entry not unpacked, whose folders are made all the same where its path is one to make,
    // so that a student whose every file is left out is still a student.
    void left_out(not_unpacked why, archive_entry* entry)
    {
        notes.add(why, path);
        make_folders(folders_above, folders_above.size());
        pass_over(entry);
    }

    // Passes over what is left of the entry's data: by the library where that costs nothing,
    // else by reading it here, so that what is decompressed stays within its bound.
    void pass_over(archive_entry* entry)
    {
        if ((zip && archive_entry_size_is_set(entry) != 0) || uncompressed_tar) {
            pass_over_by_the_library(entry);
            return;
        }
        while (true) {
            const la_ssize_t got = archive_read_data(handle, buffer.data(), buffer.size());
            if (got == 0) {
                return;
            }
            if (got < 0) {
                failed_to_read(got);
                return;
            }
            count_decompressed(static_cast<std::uintmax_t>(got));
        }
    }

    // What the library passes over, entries whose data cannot be read here (encrypted ones) too,
    // counted as their headers give their size.
    void pass_over_by_the_library(archive_entry* entry)
    {
        if (!zip && !uncompressed_tar && archive_entry_size_is_set(entry) != 0) {
            count_decompressed(
                static_cast<std::uintmax_t>(std::max<la_int64_t>(archive_entry_size(entry), 0)));
        }
        if (archive_read_data_skip(handle) == ARCHIVE_FATAL) {
            throw stop{"it cannot be read past there: " + error_of(handle)};
        }
    }

    void count_decompressed(std::uintmax_t bytes)
    {
        decompressed += bytes;
        if (decompressed > most_decompressed) {
            throw stop{"reading them means decompressing more than " +
                       text::bytes(most_decompressed)};
        }
    }

    // A read of the entry's data that failed: the archive is read no further where the library
    // says it cannot go on.
    void failed_to_read(la_ssize_t status)
    {
        if (status == ARCHIVE_FATAL) {
            throw stop{"it cannot be read past there: " + error_of(handle)};
        }
        notes.add(not_unpacked::unreadable, path, error_of(handle));
    }

    struct folder_use {
        std::size_t entries = 0;
        std::uintmax_t bytes = 0;
    };

    // The folders of the first count parts, made where they are not yet; false where a file of
    // the archive already has one's name, or a folder above is full.
    bool make_folders(const std::vector<std::string>& parts, std::size_t count)
    {
        for (std::size_t i = 1; i <= count; ++i) {
            const std::string folder = joined_path(parts, i);
            if (made_folders.contains(folder)) {
                continue;
            }
            folder_use& above = use[joined_path(parts, i - 1)];
            if (files.contains(folder) || above.entries >= limit.folder_entries) {
                return false;
            }
            if (::mkdir((into / folder).c_str(), 0700) != 0) {
                throw std::system_error(errno, std::generic_category(), "make a folder");
            }
            ++above.entries;
            made_folders.insert(folder);
        }
        return true;
    }

    void unpack_file(archive_entry* entry, const std::vector<std::string>& parts)
    {
        const std::string file = joined_path(parts, parts.size());
        const std::string& name = parts.back();
        if (!make_folders(parts, parts.size() - 1)) {
            left_out(not_unpacked::clash, entry);
            return;
        }
        folder_use& folder = use[joined_path(parts, parts.size() - 1)];
        if (files.contains(file) || made_folders.contains(file)) {
            left_out(not_unpacked::given_twice, entry);
            return;
        }
        if (folder.entries >= limit.folder_entries) {
            left_out(not_unpacked::folder_crowded, entry);
            return;
        }
        const bool whole = contents_read(name);
        const auto claimed =
            static_cast<std::uintmax_t>(archive_entry_size_is_set(entry) != 0
                                            ? std::max<la_int64_t>(archive_entry_size(entry), 0)
                                            : 0);
        if (whole && claimed > limit.each) {
            left_out(not_unpacked::too_large, entry);
            return;
        }
        const bool executable =
            (archive_entry_perm(entry) & 0111) != 0 && name.find('.') == std::string::npos;
        const fs::path made_at = into / file;
        const runner::descriptor made(::open(made_at.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                             executable ? 0700 : 0600));
        if (!made.is_open()) {
            throw std::system_error(errno, std::generic_category(), "make a file");
        }
        files.insert(file);
        ++folder.entries;
        if (!whole) {
            pass_over(entry);
            return;
        }
        // A file cut short is no student's: it goes, whatever ends its unpacking.
        const auto remove = [&] {
            ::unlink(made_at.c_str());
            files.erase(file);
            --folder.entries;
        };
        written_as how = written_as::whole;
        try {
            how = write_data(made.get(), folder);
        } catch (const stop&) {
            remove();
            throw;
        }
        if (how == written_as::whole) {
            return;
        }
        remove();
        switch (how) {
        case written_as::over_the_total:
            throw stop{"they would take more than " + text::bytes(limit.total)};
        case written_as::unreadable: notes.add(not_unpacked::unreadable, path, read_error); break;
        case written_as::too_large: left_out(not_unpacked::too_large, entry); break;
        default: left_out(not_unpacked::folder_full, entry); break;
        }
    }

    enum class written_as { whole, too_large, folder_full, over_the_total, unreadable };

    // The entry's data into the file made for it, within the bounds of an entry, of its folder and
    // of the whole; how far it got. What a file not written whole took is given back.
    written_as write_data(int file, folder_use& folder)
    {
        std::uintmax_t written = 0;
        const auto give_back = [&](written_as how) {
            folder.bytes -= written;
            total -= written;
            return how;
        };
        while (true) {
            const la_ssize_t got = archive_read_data(handle, buffer.data(), buffer.size());
            if (got == 0) {
                return written_as::whole;
            }
            if (got == ARCHIVE_FATAL) {
                throw stop{"it cannot be read past there: " + error_of(handle)};
            }
            if (got < 0) {
                read_error = error_of(handle);
                return give_back(written_as::unreadable);
            }
            const auto bytes = static_cast<std::uintmax_t>(got);
            count_decompressed(bytes);
            if (written + bytes > limit.each) {
                return give_back(written_as::too_large);
            }
            if (folder.bytes + bytes > limit.folder) {
                return give_back(written_as::folder_full);
            }
            if (total + bytes > limit.total) {
                return give_back(written_as::over_the_total);
            }
            write_all(file, buffer.data(), static_cast<std::size_t>(got));
            written += bytes;
            folder.bytes += bytes;
            total += bytes;
        }
    }

    static void write_all(int file, const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t put = ::write(file, data, size);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                throw std::system_error(errno, std::generic_category(), "write a file");
            }
            data += put;
            size -= static_cast<std::size_t>(put);
        }
    }

    archive* handle;
    fs::path into;
    const unpack_limits& limit;
    notes_of_entries notes;
    std::string path;                       // of the entry being taken
    std::vector<std::string> folders_above; // its folders, where its path is one to make
    std::string read_error;
    bool bounds_known = false;
    bool zip = false;
    bool uncompressed_tar = false;
    std::uintmax_t most_decompressed = 0;
    std::uintmax_t decompressed = 0;
    std::uintmax_t total = 0;
    std::map<std::string, folder_use> use;
    std::set<std::string> made_folders;
    std::set<std::string> files;
    std::array<char, 64 * 1024> buffer{};
};

la_ssize_t append_to(archive* /*writer*/, void* out, const void* data, std::size_t size)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
}

struct free_entry {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

void write_entry(archive* zip, const std::string& path, const std::string* content)
{
    const std::unique_ptr<archive_entry, free_entry> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), path.c_str());
    archive_entry_set_filetype(entry.get(), content != nullptr ? AE_IFREG : AE_IFDIR);
    archive_entry_set_perm(entry.get(), content != nullptr ? 0644 : 0755);
    archive_entry_set_size(entry.get(),
                           content != nullptr ? static_cast<la_int64_t>(content->size()) : 0);
    archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
    if (archive_write_header(zip, entry.get()) != ARCHIVE_OK ||
        (content != nullptr && archive_write_data(zip, content->data(), content->size()) !=
                                   static_cast<la_ssize_t>(content->size()))) {
        throw std::runtime_error("cannot write the zip: " + error_of(zip));
    }
}

} // namespace

bool reads_archives()
{
    return true;
}

unpacked unpack_archive(int file, std::string_view shown, const fs::path& into,
                        const unpack_limits& limit)
{
    const utf8_names names;
    const reader opened = reader_of(file, limit);
    archive* handle = opened.get();
    if (::mkdir(into.c_str(), 0700) != 0) {
        throw std::system_error(errno, std::generic_category(), "make " + into.string());
    }
    unpacking state(handle, into, shown, limit);
    unpacked result;
    archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(handle, &entry);
        if (status == ARCHIVE_EOF) {
            break;
        }
        if (status == ARCHIVE_FATAL && result.entries == 0) {
            throw unreadable_archive(error_of(handle));
        }
        if (status == ARCHIVE_FATAL) {
            state.stopped_at("it cannot be read past there: " + error_of(handle));
            break;
        }
        if (++result.entries > limit.entries) {
            const char* name = archive_entry_pathname(entry);
            state.stopped_at("the archive holds more than " + std::to_string(limit.entries) +
                                 " entries",
                             name != nullptr ? name : "");
            break;
        }
        if (status == ARCHIVE_RETRY) {
            continue;
        }
        try {
            state.take(entry);
        } catch (const stop& stopped) {
            state.stopped_at(stopped.why);
            break;
        }
    }
    result.notes = state.lines_of_notes();
    return result;
}

std::string zip_of(const std::vector<zipped_file>& files)
{
    const utf8_names names;
    const writer zip(archive_write_new());
    std::string out;
    if (archive_write_set_format_zip(zip.get()) != ARCHIVE_OK ||
        archive_write_zip_set_compression_deflate(zip.get()) != ARCHIVE_OK ||
        archive_write_open(zip.get(), &out, nullptr, append_to, nullptr) != ARCHIVE_OK) {
        throw std::runtime_error("cannot write a zip: " + error_of(zip.get()));
    }
    std::set<std::string> folders;
    for (const zipped_file& file : files) {
        for (std::size_t slash = file.path.find('/'); slash != std::string::npos;
             slash = file.path.find('/', slash + 1)) {
            const std::string folder = file.path.substr(0, slash + 1);
            if (folders.insert(folder).second) {
                write_entry(zip.get(), folder, nullptr);
            }
        }
        write_entry(zip.get(), file.path, &file.content);
    }
    if (archive_write_close(zip.get()) != ARCHIVE_OK) {
        throw std::runtime_error("cannot write the zip: " + error_of(zip.get()));
    }
    return out;
}

} // namespace check
