#!/usr/bin/env bash
# The rows drawn at each check. A drawn row never fails a faithful build: the literal builds, the
# faithful builds written for this in another style (faithful/), the build that makes other
# choices where the descriptions leave them open, and our own build with --strict, each passes
# hundreds of drawn rows a program, with several seeds. A build that answers only the table's
# inputs fails on a drawn row, which the report names with its input and the seed. The same seed
# draws the same rows, and our build that does not end well on a drawn input refuses the check.
# Usage: test_drawn.sh CHECK_EXECUTABLE [PROGRAMS_FOLDER]
#   (our own build, PROGRAMS_FOLDER, is checked too where it is given: not under AddressSanitizer,
#   whose programs the check would run under a limit on their address space)
set -euo pipefail
check=$1
programs=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source "$here/lib.sh"

# passes WHAT ARGUMENTS...: the check passes every program it checks.
passes() {
    local what=$1 status=0 report
    shift
    report=$("$check" "$@" 2>&1) || status=$?
    [[ $status -eq 0 ]] || fail "$what: exit status $status: $(grep -vE ' passes ' <<<"$report" | head -40)"
    has "$report" "^Seed [0-9]+ drew [0-9]+ rows a program"
    echo "test_drawn: $what: $(grep -E 'programs? checked in' <<<"$report")"
}

echo "test_drawn: the faithful builds, and the other choices, with drawn rows of three seeds"
mkdir -p "$scratch/class"
cp -r "$here/literal" "$here/faithful" "$here/other_choices" "$scratch/class/"
passes "literal, faithful and other choices, seed 1" "$scratch/class" --drawn 200 --seed 1
for seed in 2 3; do
    passes "faithful, seed $seed" "$here/faithful" --drawn 100 --seed "$seed"
done
if [[ -n $programs ]]; then
    passes "our own build with --strict, seed 4" "$programs" --strict --drawn 200 --seed 4
fi

# A number_palindrome that knows the table's palindromes alone, and a sum_of_three that drops a
# negative third number, pass every row of their tables and fail on a drawn row.
echo "test_drawn: lookups of the table's inputs"
report=$("$check" "$here/lookups" --drawn 0) || fail "the lookups fail their tables: $report"
for seed in 1 2 3; do
    status=0
    report=$("$check" "$here/lookups" --seed "$seed") || status=$?
    [[ $status -eq 1 ]] || fail "the lookups with seed $seed: exit status $status, expected 1"
    has "$report" '^number_palindrome +wrong output '
    has "$report" '^sum_of_three +wrong output '
    [[ $(grep -cE '^  row drawn_[0-9]+ \(required\), input "' <<<"$report") -eq 2 ]] ||
        fail "with seed $seed, not both verdicts on a drawn row with its input: $report"
    has "$report" "^Seed $seed drew 10 rows a program: --seed $seed draws them again\.$"
done

# The same seed draws the same rows, the inputs in the JSON; another seed, others. Without
# --seed, a check draws from a seed of its own.
echo "test_drawn: seeds repeat"
for run in once again; do
    "$check" "$here/lookups" --seed 12345 --json "$scratch/$run.json" >/dev/null || true
done
"$check" "$here/lookups" --seed 12346 --json "$scratch/other.json" >/dev/null || true
"$check" "$here/lookups" --json "$scratch/fresh.json" >"$scratch/fresh.txt" || true
python3 - "$scratch" <<'EOF' || fail "the drawn rows of the JSON do not repeat with their seed"
import json, re, sys

folder = sys.argv[1]
drawn = {run: json.load(open(f"{folder}/{run}.json"))["drawn"] for run in ("once", "again", "other", "fresh")}
wrong = []
inputs = {run: [row["input"] for row in d["rows"]] for run, d in drawn.items()}
if drawn["once"] != drawn["again"] or drawn["once"]["seed"] != 12345:
    wrong.append("seed 12345 drew other rows the second time")
if len(inputs["once"]) != 20 or any(not isinstance(i, str) or not i for i in inputs["once"]):
    wrong.append(f"not 20 inputs: {inputs['once']}")
if [row["row"] for row in drawn["once"]["rows"]] != [f"drawn_{k}" for k in range(1, 11)] * 2:
    wrong.append("the rows are not drawn_1 to drawn_10 of each program")
if sum(a != b for a, b in zip(inputs["once"], inputs["other"])) < 15:
    wrong.append("seed 12346 drew nearly the same inputs as 12345")
said = re.search(r"^Seed ([0-9]+) drew", open(f"{folder}/fresh.txt").read(), re.M)
if not said or int(said.group(1)) != drawn["fresh"]["seed"]:
    wrong.append("the report of a check without --seed does not give the seed of its JSON")
# Each verdict's drawn rows are those of the check, run after the table's required rows.
for student in json.load(open(f"{folder}/once.json"))["students"]:
    for verdict in student["verdicts"]:
        names = [row["row"] for row in verdict["rows"]]
        if [n for n in names if n.startswith("drawn_")] != [f"drawn_{k}" for k in range(1, 11)]:
            wrong.append(f"{verdict['program']} ran {names}")
for line in wrong:
    print(f"test_drawn: {line}", file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF

# Our build that does not end well on a drawn input, or is not there, is no reference: the check
# is refused, naming the program, the row and its seed. (Here a build of ours stands in that
# exits with status 3.)
echo "test_drawn: a reference that does not end well"
mkdir "$scratch/ours"
printf '#!/bin/sh\nexit 3\n' >"$scratch/ours/sum_of_three"
chmod +x "$scratch/ours/sum_of_three"
status=0
said=$(CHECK_REFERENCE="$scratch/ours" "$check" "$here/lookups" --program sum_of_three --seed 9 2>&1) ||
    status=$?
[[ $status -eq 2 && $said =~ ^check:\ our\ own\ build\ of\ sum_of_three\ does\ not\ end\ well\ on\ the\ row\ drawn_[0-9]+\ drawn\ from\ the\ seed\ 9\ .*its\ exit\ status\ is\ 3 ]] ||
    fail "a reference that exits with status 3: exit status $status and: $said"
status=0
said=$(CHECK_REFERENCE="$scratch/ours" "$check" "$here/lookups" --program number_palindrome 2>&1) ||
    status=$?
[[ $status -eq 2 && $said == *"the drawn rows need our own build of number_palindrome"* ]] ||
    fail "a reference that lacks the program: exit status $status and: $said"
# ... unless the check draws nothing.
CHECK_REFERENCE="$scratch/ours" "$check" "$here/lookups" --program sum_of_three --drawn 0 >/dev/null ||
    fail "a check without drawn rows needs a reference"

((failures == 0)) || exit 1
echo "test_drawn: passed"
