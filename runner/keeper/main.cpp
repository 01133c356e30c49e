// The keeper of a program's runs. The runner starts it with posix_spawn, so that nothing of the
// runner's memory or threads is copied for a run. It sets itself up as its command line says
// (the slot's uid, the bound mounts, the filter of system calls), then either executes
// bubblewrap, whose command starts the keeper again as the first process of the sandbox, or keeps
// the runs itself, unconfined. Keeping the runs, it starts each program that the runner asks
// for, tells when it has started and how it ended, with its real wait status, and ends
// whatever it left.
#include "keep.hpp"
#include "set_up.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// A line on standard error, where the runner reads why a sandbox did not start.
void tell(std::string_view line)
{
    const std::string text = "keeper: " + std::string(line) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const runner::keeper::set_up_plan plan = runner::keeper::plan_of(argc, argv, error);
    if (!error.empty()) {
        tell(error);
        return 126;
    }
    std::string failed;
    if (!runner::keeper::set_up(plan, failed)) {
        tell("cannot set up " + failed + ": " + ::strerrordesc_np(errno));
        return 126;
    }
    if (plan.then.empty()) {
        return runner::keeper::keep_runs(plan.control, plan.first_in_box);
    }
    std::vector<std::string> words = plan.then;
    std::vector<char*> arguments;
    for (std::size_t i = 1; i < words.size(); ++i) {
        arguments.push_back(words[i].data());
    }
    arguments.push_back(nullptr);
    char* no_environment[] = {nullptr};
    ::execve(words.front().c_str(), arguments.data(), no_environment);
    tell("cannot start " + words.front() + ": " + ::strerrordesc_np(errno));
    return 127;
}
