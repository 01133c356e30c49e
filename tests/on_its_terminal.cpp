// What the sandbox's tests start, through the runner, with a terminal of its own as its
// controlling terminal (by setsid --ctty), as a teacher's terminal controls the check started
// from it: runs the executable given confined, its standard input and output that very
// terminal, and exits with the run's status.
#include "runner/process.hpp"
#include "runner/tool.hpp"

int main(int argc, char** argv)
{
    runner::reserve_standard_streams();
    runner::ignore_broken_pipes();
    if (argc != 2) {
        return 2;
    }
    const runner::temporary_directory work;
    const runner::run_result result = runner::run(argv[1],
                                                  {},
                                                  {.directory = work.path(),
                                                   .output_path = "/dev/tty",
                                                   .input_path = "/dev/tty",
                                                   .confined = runner::confinement{.slot = 6}});
    return result.ending == runner::ending::exited ? result.status : 1;
}
