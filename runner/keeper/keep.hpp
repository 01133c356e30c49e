// The keeper's work: the runs that the runner asks for on the control socket, one after another,
// each started, waited for, and ended with everything that it started, and its report sent.
#pragma once

namespace runner::keeper {

// Keeps the runs until the runner closes the control socket: the exit status of the keeper.
// first_in_box: the keeper is the first process of a sandbox's PID namespace, so that every
// other process in it is a run's; otherwise it collects the processes that a run leaves behind
// as their subreaper.
int keep_runs(int control, bool first_in_box);

} // namespace runner::keeper
