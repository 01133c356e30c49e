// What the keeper does to itself before anything of a run starts, as the runner asks it on its
// command line: the identity, the mounts and the filter of system calls that the sandbox and
// everything in it inherit.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace runner::keeper {

// A copy of a mount (a descriptor from open_tree), to attach at a path where the slot's uid can
// reach it.
struct attachment {
    int tree = -1;
    std::string point;
    bool folder = false;
};

struct set_up_plan {
    int control = -1;
    // As root: the copies of the bound paths' mounts, attached in a mount namespace of the
    // keeper's own on a small tmpfs at /tmp; then the uid (and gid) of the slot.
    std::vector<attachment> attachments;
    bool change_user = false;
    uid_t user = 0;
    // The descriptors that bwrap binds, kept open across the exec.
    std::vector<int> passed;
    // The runner's process: the keeper ends with it, and does not start at all when it has
    // ended already.
    pid_t parent = 0;
    // The filter of system calls, under no_new_privs.
    bool filter = false;
    // The first process of a sandbox, bwrap's command: every other process in it is a run's.
    bool first_in_box = false;
    // What to exec once set up (bwrap and its command line); the keeper keeps the runs itself
    // when it is empty.
    std::vector<std::string> then;
};

// The plan that the command line says, or nothing (and why, in error) for one it cannot read.
set_up_plan plan_of(int argc, char** argv, std::string& error);

// Does what the plan says of the keeper itself: false with errno set, and what failed in
// failed, when a step fails.
bool set_up(const set_up_plan& plan, std::string& failed);

} // namespace runner::keeper
