// The filter of system calls that every process of a confined run is held to: EPERM for the
// calls that hold memory outside the run's limits or outlive the run's processes in its sandbox
// (memfds, System V shared memory, message queues and semaphores, POSIX message queues,
// io_uring) or open kernel surface that no course program or compiler needs (userfaultfd, perf
// events, bpf, the key rings); a call in another architecture's numbering (on x86-64, also the
// x32 one) kills the process.
#pragma once

#include <linux/filter.h>

namespace runner {

// The filter as PR_SET_SECCOMP takes it; the kernel only reads it.
sock_fprog system_call_filter();

} // namespace runner
