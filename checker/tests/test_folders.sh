#!/usr/bin/env bash
# The check's folders: all of them in one folder of its own in TMPDIR, check-PID-XXXXXX, which
# goes at every end of the check (its folder of a check killed by SIGKILL goes at the start of
# the next one); nothing of it that another user can read while it runs; a TMPDIR inside a
# folder that only root may enter works as root; and a TMPDIR that is missing gets one line.
# Usage: test_folders.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
scratch=$(mktemp -d)
slow=
trap '[[ -z $slow ]] || kill -KILL "$slow" 2>/dev/null || true; rm -rf "$scratch"' EXIT

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
as_root=false
[[ $(id -u) -eq 0 ]] && as_root=true

# Searchable by everyone, as /tmp is: only the check's own folder keeps others out.
chmod 755 "$scratch"
tmp=$scratch/tmp
mkdir -m 1777 "$tmp"
mkdir "$scratch/quick" "$scratch/slow"
echo 'int main(void) { return 0; }' >"$scratch/quick/hello_greeting.c"
printf '#include <unistd.h>\nint main(void) { sleep(30); return 0; }\n' >"$scratch/slow/sum_of_three.c"

# quick STATUS [OPTION...]: a check of the quick student that must end with STATUS.
quick() {
    local expected=$1 status=0
    shift
    TMPDIR=$tmp timeout 60 "$check" "$scratch/quick" --program hello_greeting "$@" \
        >"$scratch/quick.txt" 2>&1 || status=$?
    [[ $status -eq $expected ]] || fail "quick check $*: exit status $status, expected $expected: $(cat "$scratch/quick.txt")"
}
left_in_tmp() {
    find "$tmp" -mindepth 1 -maxdepth 1 -printf '%f\n'
}

echo "test_folders: after a normal end and after exit status 2, TMPDIR is empty"
quick 1
quick 2 --csv "$scratch/missing/grades.csv"
quick 2 --program no_such_program
[[ -z $(left_in_tmp) ]] || fail "left in TMPDIR: $(left_in_tmp)"
# A file that cannot be written stops the check before it runs, and the temporary file of one
# tried before it goes too.
quick 2 --csv "$scratch/grades.csv" --junit "$scratch/missing/grades.xml"
left=$(find "$scratch" -maxdepth 1 -name 'grades.csv*' -printf '%f ')
[[ -z $left ]] || fail "a check stopped by a file that cannot be written left $left"

echo "test_folders: a missing TMPDIR gets one line that names it"
status=0
said=$(TMPDIR=$scratch/missing timeout 60 "$check" "$scratch/quick" 2>&1) || status=$?
[[ $status -eq 2 && $(wc -l <<<"$said") -eq 1 && $said == *TMPDIR*"$scratch/missing"* ]] ||
    fail "with a missing TMPDIR, exit status $status and: $said"

echo "test_folders: while a check runs, another user reads nothing of it"
TMPDIR=$tmp "$check" "$scratch/slow" --program sum_of_three >/dev/null 2>&1 &
slow=$!
for _ in $(seq 100); do
    [[ -n $(find "$tmp" -name sum_of_three -type f 2>/dev/null) ]] && break
    sleep 0.2
done
own=$(find "$tmp" -mindepth 1 -maxdepth 1 -name "check-$slow-*")
[[ -n $own && -n $(find "$tmp" -name sum_of_three -type f) ]] ||
    fail "no folder check-$slow-* with the compiled program in TMPDIR: $(left_in_tmp)"
if $as_root; then
    reached=$(find "$tmp" -mindepth 1 | while read -r path; do
        if [[ -d $path ]]; then
            setpriv --reuid=65534 --regid=65534 --clear-groups ls "$path" >/dev/null 2>&1 &&
                echo "$path"
        else
            setpriv --reuid=65534 --regid=65534 --clear-groups head -c 1 "$path" >/dev/null 2>&1 &&
                echo "$path"
        fi
    done || true)
    [[ -z $reached ]] || fail "another user reads: $reached"
fi

echo "test_folders: a check leaves the folders of others alone, and removes those of the dead"
# A process that no longer runs, and its folders: one of another user, and a link to a folder.
sleep 0 &
dead=$!
wait "$dead"
mkdir "$scratch/elsewhere" "$tmp/check-$dead-others"
touch "$scratch/elsewhere/canary"
ln -s "$scratch/elsewhere" "$tmp/check-$dead-linked"
if $as_root; then
    chown 65534 "$tmp/check-$dead-others"
fi
quick 1
[[ -d $own ]] || fail "a check removed the folder of a check that runs"
kill -KILL "$slow"
{ wait "$slow"; } 2>/dev/null || true
slow=
[[ -d $own ]] || fail "the folder of the check killed was gone before the next check"
quick 1
[[ ! -e $own ]] || fail "the next check left the folder of the check killed"
[[ -L $tmp/check-$dead-linked && -e $scratch/elsewhere/canary ]] ||
    fail "a check followed a link of a dead check's name"
rm "$tmp/check-$dead-linked"
if $as_root; then
    [[ -d $tmp/check-$dead-others ]] || fail "a check removed the folder of another user"
fi
rm -rf "$tmp/check-$dead-others"
[[ -z $(left_in_tmp) ]] || fail "left in TMPDIR: $(left_in_tmp)"

if $as_root; then
    echo "test_folders: as root, a TMPDIR inside a folder that only root may enter"
    mkdir -m 700 "$scratch/private"
    mkdir "$scratch/private/tmp"
    status=0
    report=$(TMPDIR=$scratch/private/tmp timeout 60 "$check" "$scratch/quick" \
        --program hello_greeting 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "exit status $status, expected 1: $report"
    grep -qE '^hello_greeting +wrong output ' <<<"$report" || fail "no verdict wrong output: $report"
    [[ -z $(find "$scratch/private/tmp" -mindepth 1) ]] || fail "left in the private TMPDIR"
fi

((failures == 0)) || exit 1
echo "test_folders: passed"
