// A check that cannot go on: a wrong command line, a file that cannot be written, a shard that is
// refused. Thrown where the check finds it and caught in main alone, which prints its line and
// ends with its status, so that the check's folder and files go at that end as at every other.
#pragma once

#include <stdexcept>
#include <string>

namespace check {

class refusal : public std::runtime_error {
public:
    // The line, as it is printed after "check: ", without its newline.
    explicit refusal(const std::string& line, int status = 2)
        : std::runtime_error(line),
          exit_status(status)
    {
    }

    int status() const { return exit_status; }

private:
    int exit_status;
};

} // namespace check
