#include "sampling.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace runner {

namespace {

std::string folder_of(pid_t process)
{
    return "/proc/" + std::to_string(process);
}

// The lines of /proc/PID/status that start with one of the names, in the file's order.
std::string status_lines(pid_t process, std::initializer_list<std::string_view> names)
{
    std::ifstream status(folder_of(process) + "/status");
    std::string found;
    for (std::string line; std::getline(status, line);) {
        for (const std::string_view name : names) {
            if (line.starts_with(name)) {
                found += line + "\n";
            }
        }
    }
    return found;
}

// The processor time of the process and of its children that it has waited for: the fields
// utime, stime, cutime and cstime of /proc/PID/stat, in clock ticks.
std::chrono::milliseconds cpu_time_of(pid_t process)
{
    std::ifstream stat_file(folder_of(process) + "/stat");
    std::string line;
    std::getline(stat_file, line);
    // The name between parentheses may hold spaces: the fields are counted after it.
    std::istringstream fields(line.substr(std::min(line.size(), line.rfind(')') + 1)));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 17 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::atol(field.c_str());
        }
    }
    return std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
}

std::size_t resident_set_of(pid_t process)
{
    const std::string line = status_lines(process, {"VmRSS:"});
    return line.empty() ? 0 : static_cast<std::size_t>(std::atol(line.c_str() + 6)) * 1024;
}

} // namespace

std::vector<pid_t> descendants(pid_t child)
{
    std::vector<pid_t> found = {child};
    for (std::size_t next = 0; next < found.size() && found.size() < 1024; ++next) {
        std::error_code failed;
        const std::filesystem::path tasks = folder_of(found[next]) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
            std::ifstream children(task.path() / "children");
            pid_t each = 0;
            while (children >> each) {
                found.push_back(each);
            }
        }
    }
    return found;
}

sample sample_of(const std::vector<pid_t>& processes)
{
    sample taken;
    for (const pid_t each : processes) {
        taken.cpu_time += cpu_time_of(each);
        taken.memory += resident_set_of(each);
    }
    return taken;
}

std::string read_of_standard_input(pid_t process)
{
    // /proc/PID/syscall: the number of the call the process is blocked in, in this machine's own
    // numbering (read(2) is 0 on x86-64 and 63 on arm64), then its arguments in hexadecimal.
    std::ifstream call_file(folder_of(process) + "/syscall");
    std::string call;
    std::getline(call_file, call);
    std::istringstream fields(call);
    long number = -1;
    std::string descriptor;
    if (!(fields >> number >> descriptor) || (number != SYS_read && number != SYS_readv) ||
        descriptor != "0x0") {
        return "";
    }
    return call + "\n" +
           status_lines(process, {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"});
}

std::uintmax_t size_of_files(const std::filesystem::path& folder)
{
    std::uintmax_t total = 0;
    std::error_code failed;
    for (auto each = std::filesystem::recursive_directory_iterator(folder, failed);
         !failed && each != std::filesystem::recursive_directory_iterator();
         each.increment(failed)) {
        if (each->is_regular_file(failed)) {
            total += each->file_size(failed);
        }
    }
    return total;
}

} // namespace runner
