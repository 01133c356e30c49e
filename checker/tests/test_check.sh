#!/usr/bin/env bash
# The check tool's own test: the verdicts on a folder of small sources with one fault each, and a
# build that makes other choices than ours where the descriptions leave them open.
# Usage: test_check.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "test_check: $*" >&2
    failures=$((failures + 1))
}
# has REPORT PATTERN: the report has a line matching the extended regular expression.
has() {
    grep -qE -- "$2" <<<"$1" || fail "no line matching '$2'"
}

echo "test_check: a folder of faulty sources"
started=$SECONDS
status=0
report=$("$check" "$here/fixture" --csv "$scratch/grades.csv" \
    --program sum_of_three,name_echo,count_up_100_for,larger_of_two,sign_of_number,line_echo,hello_greeting) ||
    status=$?
took=$((SECONDS - started))
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
has "$report" '^sum_of_three +wrong output +0/[0-9]+ '
has "$report" '^name_echo +wrong output +0/1 '
has "$report" '^count_up_100_for +hangs \(after 10 s\) +0/1 +0 \(\+1 not run\)$'
has "$report" '^larger_of_two +crashes \(SIGSEGV\) '
has "$report" '^sign_of_number +does not compile '
has "$report" '^line_echo +missing '
has "$report" '^hello_greeting +passes +1/1 +0$'
# The difference shows the space that is missing, and the newline that is.
has "$report" '^ +expected +1 .*Sum·is·6↵$'
has "$report" '^ +actual +1 .*Sum·is6↵$'
has "$report" '^ +actual +1  name:·Merolan⟨no final newline⟩$'
has "$report" 'ended by SIGSEGV'
has "$report" 'sign_of_number\.c:[0-9]+:[0-9]+: error: '
has "$report" 'its other row was not run'
lines=$(wc -l <<<"$report")
((lines <= 300)) || fail "a report of $lines lines"
# The table, a line per program, fits 100 columns (of characters, not bytes).
sed '/^$/q' <<<"$report" | LC_ALL=C sed 's/[\x80-\xbf]//g' | awk 'length > 100 { exit 1 }' ||
    fail "a line of the table is wider than 100 columns"
((took <= 30)) || fail "the check took $took s"
grep -qx 'count_up_100_for,hangs (after 10 s),0,1,0' "$scratch/grades.csv" ||
    fail "no gradebook line for count_up_100_for"
grep -qx 'hello_greeting,passes,1,1,0' "$scratch/grades.csv" ||
    fail "no gradebook line for hello_greeting"
echo "test_check: $lines lines in $took s"

# pointer_calculator leaves its prompts to the C library, as students do: its step-by-step row
# must see them, on the terminal it runs on, and pass.
echo "test_check: a build with other choices than ours"
report=$("$check" "$here/other_choices" --program pointer_calculator,sum_of_three) ||
    fail "exit status $?, expected 0"
printf '%s\n' "$report"
has "$report" '^pointer_calculator +passes +([0-9]+)/\1 +[1-9]'
has "$report" '^sum_of_three +passes +([0-9]+)/\1 +[1-9]'
has "$report" '^  pointer_calculator, division_by_zero: standard output 4:1 .*No·quotient'
has "$report" '^  sum_of_three, malformed_first_number: exit status 0, expected 1'

status=0
report=$("$check" "$here/other_choices" --program pointer_calculator,sum_of_three --strict) ||
    status=$?
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status with --strict, expected 1"
has "$report" '^pointer_calculator +wrong output +([0-9]+)/\1 +[1-9]'
has "$report" '^  row division_by_zero \(our choice\), input "5\\n0\\n"$'

((failures == 0)) || exit 1
echo "test_check: passed"
