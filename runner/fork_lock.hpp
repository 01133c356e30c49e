// A file that is to be executed must not be open for writing in any process when it is executed:
// execve fails with ETXTBSY. A child that another thread forks while such a file is being written
// holds it open until the child execs, which on a busy machine comes long after the file is
// done. So the runner forks only while no such file is open for writing in this process: a fork
// holds this lock shared, the writing of such a file holds it alone.
#pragma once

#include <mutex>
#include <shared_mutex>

namespace runner {

inline std::shared_mutex& fork_lock()
{
    static std::shared_mutex lock;
    return lock;
}

} // namespace runner
