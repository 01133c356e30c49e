#!/usr/bin/env bash
# The check tool on students whose every program prints 64 KiB of control bytes to standard
# output and to standard error. The results keep of each failure its report and, for the row
# behind the verdict, the window of its difference, within what a program and a student may
# keep: the results file and the check's memory stay small whatever the programs print, checked
# whole or in shards and merged. A failure whose texts were not kept says so.
# Usage: test_size.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
shards=
trap 'for pid in $shards; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

export HOME=$scratch/home
export TMPDIR=$scratch/tmp
mkdir "$HOME" "$TMPDIR"

source "$here/lib.sh"

# What one student hands in under every name: 64 KiB of the bytes 0x01 to 0x1f and ESC on each
# stream, and an end.
cat >"$scratch/loud.c" <<'SOURCE'
#include <stdio.h>

int main(void)
{
    static char bytes[64 * 1024];
    for (size_t i = 0; i < sizeof bytes; ++i) {
        bytes[i] = (char)(i % 32 == 31 ? 0x1b : i % 32 + 1);
    }
    fwrite(bytes, 1, sizeof bytes, stdout);
    fwrite(bytes, 1, sizeof bytes, stderr);
    return 0;
}
SOURCE

# The programs' names, as programs.txt gives them: a second build of a source by its own name.
names=$(awk '!/^#/ && NF { name = NF > 1 ? $2 : $1; sub(/.*\//, "", name)
    sub(/\.cpp$/, "", name); print name }' "$here/../../programs.txt")
((${#names} > 0)) || fail "no program names in programs.txt"
# student FOLDER COUNT: the loud program under the first COUNT names.
student() {
    mkdir -p "$1"
    for name in $(head -n "$2" <<<"$names"); do
        cp "$scratch/loud.c" "$1/$name.c"
    done
}

# peak FILE COMMAND...: runs the command, and writes to FILE the largest resident set, in KiB,
# of the processes it waited for, the command's own among them (what /usr/bin/time -v shows).
status=0
peak() {
    local file=$1
    shift
    status=0
    python3 -c 'import resource, subprocess, sys
status = subprocess.run(sys.argv[2:]).returncode
open(sys.argv[1], "w").write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
sys.exit(status)' "$file" "$@" || status=$?
}

most_file=$((10 * 1024 * 1024))             # a student's results
most_resident=$((300 * 1000 * 1000 / 1024)) # KiB, of a check or a merge
# A check built with AddressSanitizer holds its shadow memory and the blocks it freed besides its
# own: its resident set is not the check's, and is not judged.
measured=true
if with_address_sanitizer "$check"; then
    measured=false
fi
# small WHAT FILE PEAK-FILE [STUDENTS]: the results file within STUDENTS students' bound, and the
# resident set within its own.
small() {
    local size peak_kib
    size=$(stat -c %s "$2")
    peak_kib=$(<"$3")
    echo "test_size: $1: $size bytes of results, at most $peak_kib KiB resident"
    ((size <= ${4:-1} * most_file)) || fail "$1: the results take $size bytes"
    ! $measured || ((peak_kib <= most_resident)) || fail "$1: the check took $peak_kib KiB"
}

echo "test_size: one student, 30 programs"
student "$scratch/one/ann" 30
peak "$scratch/ann.peak" "$check" "$scratch/one/ann" --json "$scratch/ann.json" >"$scratch/ann.txt"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
small "one student" "$scratch/ann.json" "$scratch/ann.peak"
report=$(<"$scratch/ann.txt")
[[ $(grep -cE '^[a-z0-9_]+ +wrong output ' <<<"$report") -eq 30 ]] ||
    fail "not 30 programs of wrong output: $(head -40 <<<"$report")"
# The row behind each verdict is drawn from its window, each control byte visible.
has "$report" '^  standard output differs at line 1, column 1 \(byte 0\)'
has "$report" '^      actual       1  \\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08→↵$'
[[ $report != *$'\e'* ]] || fail "a raw ESC reached the report"

echo "test_size: three students, a shard each, merged"
for who in ann bob cat; do
    student "$scratch/class/$who" 30
done
# The shards of one check draw their rows from one seed.
for k in 1 2 3; do
    peak "$scratch/shard$k.peak" "$check" "$scratch/class" --shard "$k/3" --jobs 5 --seed 7 \
        --json "$scratch/shard$k.json" >/dev/null &
    shards+=" $!"
done
for pid in $shards; do
    wait "$pid" || true
done
shards=
for k in 1 2 3; do
    small "shard $k/3" "$scratch/shard$k.json" "$scratch/shard$k.peak"
done
peak "$scratch/merge.peak" "$check" --merge "$scratch"/shard{1,2,3}.json \
    --json "$scratch/merged.json" --junit "$scratch/merged.xml" >/dev/null
[[ $status -eq 1 ]] || fail "the merge: exit status $status, expected 1"
small "the merge" "$scratch/merged.json" "$scratch/merge.peak" 3
[[ $(stat -c %s "$scratch/merged.xml") -le $most_file ]] || fail "the merged JUnit is large"

# Under every name, the programs' failures keep more than a student's share: those past it say
# so, and no program keeps more than its share, 1 MiB in 77 parts, in whole KiB.
echo "test_size: one student, every program"
student "$scratch/every/dan" 1000
peak "$scratch/dan.peak" "$check" "$scratch/every/dan" --json "$scratch/dan.json" \
    --junit "$scratch/dan.xml" >"$scratch/dan.txt"
[[ $status -eq 1 ]] || fail "every program: exit status $status, expected 1"
small "every program" "$scratch/dan.json" "$scratch/dan.peak"
grep -q "its texts were not kept: the failures of this program already keep 13 KiB, its share" \
    "$scratch/dan.xml" || fail "JUnit does not say which texts were not kept"
python3 - "$scratch/dan.json" "$(wc -l <<<"$names")" <<'CHECK' || fail "the texts kept exceed a bound"
import base64, json, sys

results = json.load(open(sys.argv[1]))
programs = int(sys.argv[2])
share = (1024 * 1024 // programs) // 1024 * 1024


def size(text):
    if isinstance(text, dict):
        return len(base64.b64decode(text["base64"]))
    return len(text.encode("utf-8", "surrogateescape"))


dropped = 0
[student] = results["students"]
assert len(student["verdicts"]) == programs, len(student["verdicts"])
for verdict in student["verdicts"]:
    kept = 0
    for i, row in enumerate(verdict["rows"]):
        for failure in row["outcome"]["failures"]:
            if "its texts were not kept" in failure["report"]:
                dropped += 1
                assert failure["shown"] is None, verdict["program"]
                continue
            if failure["report"] != failure["brief"]:
                kept += size(failure["report"])
            shown = failure["shown"]
            if shown is not None:
                assert i == verdict["deciding"], (verdict["program"], row["row"])
                lines = shown["expected"]["lines"] + shown["actual"]["lines"]
                if shown["line_before"] is not None:
                    lines.append(shown["line_before"])
                kept += sum(size(line) for line in lines) + len(shown["note"])
    assert kept <= share, (verdict["program"], kept, share)
assert dropped > 0, "no failure past a bound"
print(f"test_size: {dropped} failures past a bound, each said so")
CHECK

left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1)
[[ -z $left ]] || fail "left in TMPDIR: $left"

if ((failures > 0)); then
    echo "test_size: $failures failures" >&2
    exit 1
fi
echo "test_size: all passed"
