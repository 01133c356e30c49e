#!/usr/bin/env bash
# The check tool on greedy submissions, held to the limits of their whole run: processes that
# spin together, files without end, and a folder whose rights the program took away, checked
# as an ordinary user. Each row ends soon past its limits with its verdict, and its folder is
# gone once the check is over.
# Usage: test_greedy.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
group=""
cleanup() {
    chmod -R u+rwx "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
    if [[ -n $group ]]; then
        rmdir "$group"
    fi
}
trap cleanup EXIT
chmod 755 "$scratch"

source "$here/lib.sh"

mkdir -p "$scratch/class" "$scratch/tmp"
cp "$here/greedy/"* "$scratch/class/"

# What the machine spends on the check of the spinners, every process counted, confined ones
# too: in a cgroup of its own, where this user may make one.
if [[ -w /sys/fs/cgroup/cpuacct ]]; then
    group=/sys/fs/cgroup/cpuacct/test_greedy-$$
    usage() { awk '{ printf "%d", $1 / 1000000 }' "$group/cpuacct.usage"; }
elif [[ -w /sys/fs/cgroup/cgroup.procs && -f /sys/fs/cgroup/cpu.stat ]]; then
    group=/sys/fs/cgroup/test_greedy-$$
    usage() { awk '$1 == "usage_usec" { printf "%d", $2 / 1000 }' "$group/cpu.stat"; }
fi
[[ -z $group ]] || mkdir "$group"
status=0
report=$(
    [[ -z $group ]] || echo "$BASHPID" >"$group/cgroup.procs"
    TMPDIR="$scratch/tmp" timeout 60 "$check" "$scratch/class" --program even_sum_for 2>&1
) || status=$?
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status on the spinners, expected 1"
has "$report" '^even_sum_for +hangs \(1 s of CPU\) '
empty "$scratch/tmp"
if [[ -n $group ]]; then
    # Its 1 s of CPU, then the compile, the check's own work and what the spinners spend
    # between the last look at them and their end: 1.6 s on an idle machine, and within a few
    # seconds of the row's limit on a busy one, where a look can come late. Before the looks
    # came sooner as the time ran out, it cost 2.6 s idle; 63 processes a tenth of a second
    # apart could cost more than 7 s.
    spent=$(usage)
    echo "test_greedy: the check of the spinners cost the machine $spent ms of CPU"
    ((spent <= 3500)) || fail "the check of the spinners cost the machine $spent ms of CPU"
else
    echo "test_greedy: no cgroup to be made here: what the spinners cost is not measured"
fi

# As an ordinary user, who cannot list a folder of mode 0300 where root can: as nobody, with a
# copy of the check that nobody may run, when the test runs as root.
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    cp "$check" "$scratch/check"
    check=$scratch/check
    chown -R 65534:65534 "$scratch/class" "$scratch/tmp"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
started=$SECONDS
status=0
report=$(cd "$scratch" && "${as_user[@]}" env TMPDIR="$scratch/tmp" timeout 60 "$check" \
    "$scratch/class" --program even_sum_while,odd_sum_for 2>&1) || status=$?
took=$((SECONDS - started))
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
has "$report" '^even_sum_while +over the folder limit '
has "$report" '^  its folder held more than 10000 entries: the run was stopped$'
has "$report" '^odd_sum_for +over the folder limit '
has "$report" '^  its files took more than 128 MiB in its folder: the run was stopped$'
empty "$scratch/tmp"
((took <= 20)) || fail "the check took $took s"

((failures == 0)) || exit 1
echo "test_greedy: passed in $took s"
