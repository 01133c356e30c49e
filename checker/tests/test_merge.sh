#!/usr/bin/env bash
# A class checked in four shards, each writing its results with --json, and merged with --merge:
# the grid, the CSV, JUnit and the students' reports are those of one check of the whole class,
# but for the times. A file of results read back alone gives that check's files byte for byte.
# A file that is not one of results, or that names a row the tables do not have, gets one line.
# Usage: test_merge.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
shards=
trap 'for pid in $shards; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

export COLUMNS=100
export HOME=$scratch/home
export TMPDIR=$scratch/tmp
mkdir "$HOME" "$TMPDIR"

source "$here/lib.sh"

# A class of six: faulty sources, other choices, a build that passes, a hang, a misnamed file,
# and a student whose folder's name is not UTF-8, each with some of the programs.
class=$scratch/class
odd=$class/f$'\xff'y
mkdir -p "$class"/{ann,bob,cat,dan,eve} "$odd"
cp "$here"/fixture/{sum_of_three,larger_of_two,sign_of_number,name_echo,array_edit_demo}.c \
    "$class/ann/"
cp "$here"/fixture/{hello_greeting.c,hello.h} "$class/ann/"
cp "$here"/other_choices/{sum_of_three,heap_array_sort}.c "$class/bob/"
cp "$here"/literal/{sum_of_three,larger_of_two}.c "$class/cat/"
cp "$here/class/wrapping/sum_to_n_while.c" "$class/dan/"
cp "$here/literal/sum_of_three.c" "$class/eve/Sum_Of_Three.c"
cp "$here/literal/name_echo.c" "$odd/"
roster=sum_of_three,hello_greeting,larger_of_two,name_echo,sign_of_number,array_edit_demo
roster+=,sum_to_n_while,heap_array_sort

# run COMMAND...: runs it, its exit status in $status.
status=0
run() {
    status=0
    "$@" || status=$?
}

echo "test_merge: the class checked whole, then in four shards at once"
run "$check" "$class" --program "$roster" --jobs 8 --choices --csv "$scratch/whole.csv" \
    --junit "$scratch/whole.xml" --json "$scratch/whole.json" >"$scratch/whole.txt"
[[ $status -eq 1 ]] || fail "the whole check: exit status $status, expected 1"
for k in 1 2 3 4; do
    "$check" "$class" --program "$roster" --jobs 2 --choices --shard "$k/4" \
        --json "$scratch/shard$k.json" >"$scratch/shard$k.txt" &
    shards+=" $!"
done
for pid in $shards; do
    wait "$pid" || true
done
shards=
for k in 1 2 3 4; do
    [[ -s $scratch/shard$k.json ]] || fail "shard $k/4 wrote no results"
done
python3 -c 'import json, sys; [json.load(open(f)) for f in sys.argv[1:]]' \
    "$scratch"/whole.json "$scratch"/shard*.json || fail "a file of results is not JSON"

# What differs between two checks of the same programs: the times, the addresses in a
# sanitizer's report, and what the literal builds print of a variable that scanf left unset at
# the end of the input (part of an address, which differs from run to run).
without_times() {
    sed -E 's/0x[0-9a-f]+/0x_/g; s/[0-9]+\.[0-9]+ s\b/_ s/g; s/[0-9]{5,}/_/g' "$@"
}
same() {
    diff -u "$2" "$3" >"$scratch/diff" || fail "$1 differs: $(head -20 "$scratch/diff")"
}

echo "test_merge: the shards merged, given in any order, are the whole check"
run "$check" --merge "$scratch"/shard{4,2,1,3}.json --csv "$scratch/merged.csv" \
    --junit "$scratch/merged.xml" >"$scratch/merged.txt"
[[ $status -eq 1 ]] || fail "the merge: exit status $status, expected 1"
# The CSV without its seconds, the last column (no detail here has a comma after its last quote).
same "the merged CSV" <(sed -E 's/,[0-9.]+$//' "$scratch/whole.csv") \
    <(sed -E 's/,[0-9.]+$//' "$scratch/merged.csv")
same "the merged JUnit" <(sed -E 's/ time="[^"]*"//g' "$scratch/whole.xml" | without_times) \
    <(sed -E 's/ time="[^"]*"//g' "$scratch/merged.xml" | without_times)
# Every line the terminal shows, the students' sections and the grid, but the summary's time.
same "the merged report" <(without_times "$scratch/whole.txt") \
    <(without_times "$scratch/merged.txt")
grep -qE '^ann +[0-9]+/8 ' "$scratch/merged.txt" || fail "no grid line for ann"
grep -qF 'f\xffy' "$scratch/merged.txt" || fail "the student f\\xffy is not in the grid"

echo "test_merge: the students' reports, merged and whole"
"$check" "$class" --program "$roster" --jobs 8 --out "$scratch/whole_out" >/dev/null || true
run "$check" --merge "$scratch"/shard{1,2,3,4}.json --out "$scratch/merged_out" \
    >"$scratch/merged_out.txt"
[[ $status -eq 1 ]] || fail "the merge with --out: exit status $status, expected 1"
same "the index of the reports" "$scratch/whole_out/index.csv" "$scratch/merged_out/index.csv"
for report in "$scratch"/whole_out/*.txt; do
    name=$(basename "$report")
    same "the report $name" <(without_times "$report") \
        <(without_times "$scratch/merged_out/$name")
done

echo "test_merge: one check's results merged alone are its files byte for byte"
run "$check" --merge "$scratch/whole.json" --csv "$scratch/again.csv" \
    --junit "$scratch/again.xml" --json "$scratch/again.json" >"$scratch/again.txt"
[[ $status -eq 1 ]] || fail "the merge of one check: exit status $status, expected 1"
cmp -s "$scratch/whole.csv" "$scratch/again.csv" || fail "the CSV read back differs"
cmp -s "$scratch/whole.xml" "$scratch/again.xml" || fail "the JUnit read back differs"
cmp -s "$scratch/whole.json" "$scratch/again.json" || fail "the results read back differ"
same "the report read back" "$scratch/whole.txt" "$scratch/again.txt"

echo "test_merge: a file that is not one of results, or names a row not in the tables"
bad=$scratch/bad
mkdir "$bad"
head -c 3000 "$scratch/shard1.json" >"$bad/cut.json"
printf '{"format": "check results 2", "strict": tru}\n' >"$bad/word.json"
printf '{"format": "check results 2", "strict": "\\q"}\n' >"$bad/escape.json"
printf '{"format": "check results 2"}\n' >"$bad/short.json"
printf '[1, 2]\n' >"$bad/array.json"
printf '{"format": "check results 2"} x\n' >"$bad/after.json"
sed 's/"format": "check results 2"/"format": "check results 1"/' "$scratch/whole.json" \
    >"$bad/earlier.json"
sed 's/"row": "small"/"row": "no_such_row_here"/' "$scratch/whole.json" >"$bad/row.json"
grep -q no_such_row_here "$bad/row.json" || fail "the fixture of a missing row names none"
sed 's/"program": "name_echo"/"program": "no_such_program"/' "$scratch/whole.json" \
    >"$bad/program.json"
# FILE OTHER-ARGUMENTS: and what the one line must say besides the file's name.
refusals=(
    "cut.json|line [0-9]+, column [0-9]+: the file ends"
    "word.json|line 1, column 41: expected a value"
    "escape.json|line 1, column 42: a malformed escape"
    "short.json|line 1, column 1: no \"strict\""
    "array.json|line 1, column 1: not the results of a check"
    "after.json|line 1, column 31: more after the end"
    "earlier.json|line 1, column 1: results of an earlier check \\(\"check results 1\"\\)"
    "row.json|line [0-9]+, column [0-9]+: the tables have no row no_such_row_here of sum_of_three"
    "program.json|the tables have no row [a-z_]+ of no_such_program"
    "missing.json|cannot be read"
)
for refusal in "${refusals[@]}"; do
    file=${refusal%%|*}
    said=$("$check" --merge "$bad/$file" --csv "$bad/out.csv" 2>&1) && status=0 || status=$?
    [[ $status -eq 2 && $(wc -l <<<"$said") -eq 1 && $said =~ ^check:\ .*$file:\ .*${refusal#*|} ]] ||
        fail "$file: exit status $status and: $said"
done
[[ ! -e $bad/out.csv ]] || fail "a refused merge wrote its CSV"
# Shards that are not of one split of the class.
for given in "shard1.json shard1.json|shard 1/4 is given twice" \
    "shard1.json whole.json|shard 1/1 is not one of 4" \
    "shard1.json --strict|--strict: the shards were checked without it"; do
    read -ra arguments <<<"${given%%|*}"
    arguments=("${arguments[@]/#shard/$scratch/shard}")
    arguments=("${arguments[@]/#whole/$scratch/whole}")
    said=$("$check" --merge "${arguments[@]}" 2>&1) && status=0 || status=$?
    [[ $status -eq 2 && $(wc -l <<<"$said") -eq 1 && $said == *"${given#*|}"* ]] ||
        fail "--merge ${given%%|*}: exit status $status and: $said"
done
said=$("$check" --merge "$scratch/shard1.json" --shard 1/2 2>&1) && status=0 || status=$?
[[ $status -eq 2 && $said == *"--shard is an option of a check"* ]] ||
    fail "--merge with --shard: exit status $status and: $said"

left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1)
[[ -z $left ]] || fail "left in TMPDIR: $left"

if ((failures > 0)); then
    echo "test_merge: $failures failures" >&2
    exit 1
fi
echo "test_merge: all passed"
