// What every tool of the project does first thing, before it opens anything or starts a program.
#pragma once

namespace runner {

// SIGPIPE ignored for the whole process: a write to a program that no longer reads fails with
// EPIPE instead of ending the tool. Each tool calls it once, where it starts.
void ignore_broken_pipes();

// Descriptors 0, 1 and 2 made sure to be open, as the programs do before main: a tool started
// with one of them closed (cron, `<&-`) would otherwise hand that number to the first pipe it
// makes, and a program's standard stream would end up where it does not belong. A closed one
// gets /dev/null, opened so that using it fails (standard input for writing only, the outputs
// for reading only). Each tool calls it first thing, before it opens anything.
void reserve_standard_streams();

} // namespace runner
