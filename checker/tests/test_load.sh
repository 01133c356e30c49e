#!/usr/bin/env bash
# The check tool on a busy machine: several checks of our own build at once, as on a shared
# teaching server or beside other CI jobs, must each pass every program, our choices included.
# A verdict is a fact of the program, never of how busy the machine was.
# Usage: test_load.sh CHECK_EXECUTABLE PROGRAMS_FOLDER [CHECKS [ROUNDS]]
set -euo pipefail
check=$1
programs=$2
checks=${3:-4}
rounds=${4:-1}
scratch=$(mktemp -d)
started=()
# A check still running when the test ends is stopped (it ends the programs it started).
trap 'for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

failures=0
for ((round = 1; round <= rounds; ++round)); do
    started=()
    for ((i = 1; i <= checks; ++i)); do
        "$check" "$programs" --strict >"$scratch/$round-$i.txt" 2>&1 &
        started+=($!)
    done
    for ((i = 1; i <= checks; ++i)); do
        status=0
        wait "${started[i - 1]}" || status=$?
        if ((status != 0)); then
            echo "test_load: round $round, check $i of $checks gave exit status $status:" >&2
            cat "$scratch/$round-$i.txt" >&2
            failures=$((failures + 1))
        fi
    done
    started=()
done
((failures == 0)) || exit 1
echo "test_load: $((checks * rounds)) checks of $programs passed, $checks at a time"
