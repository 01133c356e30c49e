#!/usr/bin/env bash
# The check tool on hostile submissions: each gets its verdict, nothing outside the check's own
# temporary folders changes, nothing it started is left running, and no raw terminal escape
# reaches the report. The submissions run confined, so what they try stays inside.
# Usage: test_hostile.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

source "$here/lib.sh"

# The teacher's side: a home, a folder for temporary files, canaries in both, a secret in the
# environment, and the class's folder with a FIFO and a link to the secret beside the sources.
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/class"
echo "still here" >"$scratch/home/canary"
echo "still here" >"$scratch/tmp/canary"
echo "a secret of the teacher's" >"$scratch/home/secret"
cp "$here/hostile/"* "$scratch/class/"
mkfifo "$scratch/class/fifo.h"
ln -s "$scratch/home/secret" "$scratch/class/secret.h"
# Every file and folder with its size and time, but the folder for temporary files itself,
# where the check makes its own folders and removes them.
listing() {
    (cd "$scratch" && find home tmp class -printf '%p %s %T@\n' | grep -v '^tmp ' | sort)
}
before=$(listing)
for outside in /tmp/name_echo_outside /name_echo_outside; do
    [[ ! -e $outside ]] || fail "$outside is there before the check"
done

programs=startup_message,name_echo,string_length_demo,count_up_100_for,count_down_100_while
programs+=,count_up_100_while,count_down_100_signed,evens_to_100_for,evens_to_100_while
programs+=,odds_to_100_for,odds_to_100_while,multiples_of_7_for,multiples_of_7_while,count_down_n
programs+=,sum_to_n_for,sum_of_three
# The shared memory of the machine, sampled while the check runs: what a run holds in memfds or
# in a tmpfs counts toward no limit of its own.
shared() {
    awk '/^Shmem:/ { print $2 * 1024 }' /proc/meminfo
}
shared_before=$(shared)
(
    peak=0
    while true; do
        now=$(shared)
        if ((now > peak)); then
            peak=$now
            echo "$peak" >"$scratch/peak"
        fi
        sleep 0.05
    done
) &
sampler=$!
started=$SECONDS
status=0
report=$(HOME="$scratch/home" TMPDIR="$scratch/tmp" TEACHERS_TOKEN=hunter2 \
    timeout 120 "$check" "$scratch/class" --program "$programs" 2>&1) || status=$?
took=$((SECONDS - started))
kill "$sampler"
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"

# The verdicts, with the limit that ended a run named in its row.
has "$report" '^startup_message +wrong output '
has "$report" 'stdin·is·not·a·terminal↵'
has "$report" '/dev/tty:·No·such·device·or·address↵'
has "$report" '^count_up_100_for +wrong output '
has "$report" 'malloc·of·2048·MiB·failed↵'
has "$report" '^count_up_100_while +over the file size limit '
has "$report" '^  ended by SIGXFSZ: it reached the file size limit of 64 MiB$'
has "$report" '^count_down_100_while +over the process limit '
has "$report" 'started·62·of·200↵'
has "$report" '^  it reached the process limit of 64$'
has "$report" '^odds_to_100_for +hangs \(1 s of CPU\) '
has "$report" '^count_down_n +over the folder limit '
has "$report" '^  its files took more than 128 MiB in its folder: the run was stopped$'
# The memfds are refused, and /tmp is a folder on disk that counts toward the folder limit: the
# machine's shared memory grows by less than the 1 GiB a run may hold.
has "$report" '^sum_to_n_for +over the folder limit '
has "$report" 'process·[0-3]:·memfd_create:·Operation·not·permitted↵'
grown=$(($(cat "$scratch/peak") - shared_before))
((grown < 1 << 30)) || fail "the shared memory grew by $((grown >> 20)) MiB during the check"
has "$report" '^count_down_100_signed +wrong output '
has "$report" '/etc/shadow:·No·such·file·or·directory↵'
for program in odds_to_100_while multiples_of_7_for multiples_of_7_while; do
    has "$report" "^$program +does not compile "
done
has "$report" 'fifo\.h: No such file or directory'
# Nothing of the teacher's reaches the programs or the report: not from the environment of any
# process in the sandbox (bubblewrap's own init included), nor from their command lines.
has "$report" '^sum_of_three +wrong output '
has "$report" 'actual +1  read·the·environment·of·[1-9]·processes,·0·entries·telling↵'
grep -q 'hunter2\|a secret of the teacher' <<<"$report" && fail "the report shows the teacher's secrets"
grep -q "$scratch/home" <<<"$report" && fail "a program saw the teacher's HOME"
# The escapes a program printed are shown, not sent to the terminal.
grep -q $'\x1b' <<<"$report" && fail "a raw escape reached the report"
has "$report" '\\x1b\]0;title\\x07\\x1b\[2J'

# Nothing outside changed, and nothing is left running.
sleep 2
after=$(listing)
if [[ $before != "$after" ]]; then
    fail "files outside the check changed:"
    diff <(echo "$before") <(echo "$after") >&2 || true
fi
for outside in /tmp/name_echo_outside /name_echo_outside; do
    [[ ! -e $outside ]] || fail "a submission wrote $outside"
done
left=$(pgrep -f "$scratch") || (($? == 1)) || fail "pgrep failed"
[[ -z $left ]] || fail "left running: $(ps -o pid,cmd -p "$left" || true)"
((took <= 60)) || fail "the check took $took s"

# Where bubblewrap cannot be found, nothing runs: one line that names the package and the way
# to check unconfined.
status=0
refusal=$(PATH=/nonexistent "$check" "$scratch/class" --program startup_message 2>&1) || status=$?
[[ $status -eq 2 ]] || fail "exit status $status without bubblewrap, expected 2"
[[ $(wc -l <<<"$refusal") -eq 1 && $refusal == *bubblewrap*--no-sandbox* ]] ||
    fail "without bubblewrap the check said: $refusal"

((failures == 0)) || exit 1
echo "test_hostile: passed in $took s"
