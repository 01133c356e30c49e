// ./check --merge FILE...: the results that the shards of a class wrote with --json, each checked
// on a machine of its own, as the results of one check of the whole class.
#pragma once

#include "checking/rows.hpp"
#include "command_line/options.hpp"
#include "results/record.hpp"

namespace check {

// The shards' results, given as the command line's files, the students in the order that one
// check puts them in; each program's seconds are its shard's, and the class took as long as the
// longest shard. A file that cannot be read or is not a shard's, a shard given twice or one of
// another split is a refusal, in one line; a shard that is missing is named.
check_results merge_shards(const command_line& given, const rows_by_program& rows);

} // namespace check
