#!/usr/bin/env bash
# The check tool's compiles and runs together hold to its memory budget: eight compiles that each
# take the 2 GiB of a compile's limits, then eight programs that each take close to the 1 GiB of
# a run's, checked eight at a time. What the check's processes take at once, sampled every 50 ms,
# stays within the budget, and each program gets the verdict that it gets alone.
# Usage: test_memory.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source "$here/lib.sh"

programs=(hello_greeting startup_message sum_of_three circle_area larger_of_two sign_of_number
    letter_case char_category)

# A budget that holds two of the compiles at once, or half of what the machine has available
# where that is less; a machine without room for one compile beside the check is left out.
available=$(awk '$1 == "MemAvailable:" { print int($2 / 1024) }' /proc/meminfo)
budget=$((available / 2 < 4096 ? available / 2 : 4096))
if ((budget < 2560)); then
    echo "test_memory: skipped: $available MiB available, too little for a compile of 2 GiB"
    exit 77
fi

# peak_of PID: the most that the processes below the process (timeout, which starts the check)
# took at once, in MiB, as the sum of their resident sets, looked at every 50 ms until it ends:
# the compiles and the runs, which the budget holds; not the check's own memory, nor that of
# the keeper and bwrap that start each run (about 3 MiB a job), which the budget does not hold.
peak_of() {
    local root=$1 peak=0 now
    local name
    name=$(basename "$check" | cut -c1-15)
    while kill -0 "$root" 2>/dev/null; do
        now=$(ps -e -o pid=,ppid=,rss=,comm= | awk -v root="$root" -v name="$name" '
            BEGIN { unbudgeted[name] = 1; unbudgeted["keeper"] = 1; unbudgeted["bwrap"] = 1 }
            { parent[$1] = $2; rss[$1] = $3; command[$1] = $4 }
            END {
                for (each in parent) {
                    up = each
                    while (up != root && up in parent && up != parent[up]) up = parent[up]
                    if (up == root && each != root && !(command[each] in unbudgeted)) sum += rss[each]
                }
                print int(sum / 1024)
            }')
        ((now > peak)) && peak=$now
        sleep 0.05
    done
    echo "$peak"
}

# check_within_budget NAME FIXTURE: checks the fixture handed in under every program's name,
# eight at a time; sets report, status, peak and took.
check_within_budget() {
    mkdir -p "$scratch/$1" "$scratch/tmp"
    for program in "${programs[@]}"; do
        cp "$here/memory/$2" "$scratch/$1/$program.c"
    done
    local started=$SECONDS
    TMPDIR="$scratch/tmp" CHECK_MEMORY_BUDGET_MIB=$budget timeout 120 "$check" "$scratch/$1" \
        --jobs 8 >"$scratch/$1.txt" 2>&1 &
    local pid=$!
    peak=$(peak_of $pid)
    status=0
    wait $pid || status=$?
    took=$((SECONDS - started))
    report=$(<"$scratch/$1.txt")
    printf '%s\n' "$report"
    echo "test_memory: $1: at most $peak MiB at once, of a budget of $budget MiB, in $took s"
    # A run may pass its grant by what it takes between two looks, which come late on a busy
    # machine: a margin of two least grants (64 MiB each); without the budget, the eight at
    # once would take 7.5 GiB or more.
    ((peak <= budget + 128)) ||
        fail "$1: the check took $peak MiB at once, over its budget of $budget MiB"
    [[ $status -eq 1 ]] || fail "$1: exit status $status, expected 1"
    empty "$scratch/tmp"
}

check_within_budget compiles compile_bomb.c
# Alone, each compile runs out of the address space of its limits, and the compiler says so.
for program in "${programs[@]}"; do
    has "$report" "^$program +does not compile "
done
count=$(grep -cE '^  (virtual memory exhausted|cc1: out of memory allocating)' <<<"$report" || true)
((count == ${#programs[@]})) || fail "compiles: $count of ${#programs[@]} compilers ran out of memory"

check_within_budget runs touch_960_mib.c
for program in "${programs[@]}"; do
    has "$report" "^$program +wrong output "
done

((failures == 0)) || exit 1
echo "test_memory: passed"
