// ./check --help, or -h: examples, the usage, the options, and the limits of a run and of a
// compile, printed from the same constants that the check uses, every line within 80 columns.
#pragma once

namespace check {

void print_help();

} // namespace check
