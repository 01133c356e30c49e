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
# The shards of one check draw their rows from one seed.
seed=271828

# run COMMAND...: runs it, its exit status in $status.
status=0
run() {
    status=0
    "$@" || status=$?
}

echo "test_merge: the class checked whole, then in four shards at once"
run "$check" "$class" --program "$roster" --seed "$seed" --jobs 8 --choices --csv "$scratch/whole.csv" \
    --junit "$scratch/whole.xml" --json "$scratch/whole.json" >"$scratch/whole.txt"
[[ $status -eq 1 ]] || fail "the whole check: exit status $status, expected 1"
for k in 1 2 3 4; do
    "$check" "$class" --program "$roster" --seed "$seed" --jobs 2 --choices --shard "$k/4" \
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
# The CSV without its seconds, the column before the seed (no detail here has a comma after its
# last quote).
same "the merged CSV" <(sed -E 's/,[0-9.]+(,[0-9]*)$/\1/' "$scratch/whole.csv") \
    <(sed -E 's/,[0-9.]+(,[0-9]*)$/\1/' "$scratch/merged.csv")
same "the merged JUnit" <(sed -E 's/ time="[^"]*"//g' "$scratch/whole.xml" | without_times) \
    <(sed -E 's/ time="[^"]*"//g' "$scratch/merged.xml" | without_times)
# Every line the terminal shows, the students' sections and the grid, but the summary's time.
same "the merged report" <(without_times "$scratch/whole.txt") \
    <(without_times "$scratch/merged.txt")
grep -qE '^ann +[0-9]+/8 ' "$scratch/merged.txt" || fail "no grid line for ann"
grep -qF 'f\xffy' "$scratch/merged.txt" || fail "the student f\\xffy is not in the grid"

echo "test_merge: the students' reports, merged and whole"
# The shards were checked with --choices, which their reports follow, as the whole's do.
"$check" "$class" --program "$roster" --seed "$seed" --jobs 8 --choices --out "$scratch/whole_out" \
    >/dev/null || true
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
# edit CASE FILE [OTHER]: the file of results, edited as a shard from a machine where students'
# code ran might be, on standard output.
edit() {
    python3 - "$@" <<'EOF'
import json, sys
case, source, other = (sys.argv[1:] + [None])[:3]
results = json.load(open(source))
students = results["students"]
verdicts = [v for s in students for v in s["verdicts"]]
def first(kind, rows):
    return next(v for v in verdicts if v["kind"] == kind and bool(v["rows"]) == rows)
if case == "foreign":  # a program not ours, with no rows to find
    first("missing", False)["program"] = "no_such_program"
elif case == "counts":
    first("passes", True).update(required_passed=-2147483648, required_rows=2147483647)
elif case == "empty_pass":
    verdict = first("missing", False)
    verdict.update(kind="passes", verdict="passes")
    verdict["build"]["state"] = "ready"
elif case == "relabelled":
    first("wrong_output", True).update(kind="passes", verdict="passes", deciding=None)
elif case == "deciding":
    verdict = first("wrong_output", True)
    verdict["deciding"] = (verdict["deciding"] + 1) % len(verdict["rows"])
elif case == "twice":
    students[0]["verdicts"].append(students[0]["verdicts"][0])
elif case == "shards":
    results["shard"]["n"] = 4294967295
elif case == "values":
    results = [0] * 5_000_000
elif case == "gain":  # the first student of the other file too
    students.append(json.load(open(other))["students"][0])
elif case == "lose":
    del students[0]
elif case == "reseeded":  # drawn rows that the seed does not draw
    results["drawn"]["seed"] += 1
elif case == "redrawn":
    results["drawn"]["rows"][0]["input"] = "1\n2\n3\n"
elif case == "undrawn":  # a program's drawn row lost
    del results["drawn"]["rows"][0]
elif case == "poison":  # every text a shard may hold: a clipboard write, a bell, a clear screen,
    # a right-to-left override, a byte that is not UTF-8 (as the file writes one), and a C1 CSI
    poison = "\x1b]52;c;cG9pc29u\x07\x1b[2J\u202e\udcff\x9b"
    # A drawn row's input is looked up too: it must be the one that the seed draws.
    looked_up = {"format", "program", "kind", "verdict", "row", "state", "ending", "input"}
    def poisoned(value, key=None):
        if isinstance(value, dict):
            return {k: poisoned(v, k) for k, v in value.items()}
        if isinstance(value, list):
            return [poisoned(v, key) for v in value]
        # An empty text stays empty: a sanitizer's report that is there says how a row failed.
        return value + poison if value and isinstance(value, str) and key not in looked_up else value
    folders = results.pop("folders")
    results = poisoned(results)
    results["folders"] = folders
    for student in results["students"]:
        parent, name = student["folder"].rsplit("/", 1)
        student["folder"] = parent + "/" + poison + name
        student["name"] = poison + student["name"]
    results["not_checked"].append({"folder": folders[0] + "/" + poison, "why": poison})
json.dump(results, sys.stdout, indent=1)
EOF
}
for case in foreign counts empty_pass relabelled deciding twice values reseeded redrawn undrawn; do
    edit "$case" "$scratch/whole.json" >"$bad/$case.json"
done
edit shards "$scratch/shard1.json" >"$bad/shards.json"
edit gain "$scratch/shard2.json" "$scratch/shard1.json" >"$scratch/shard2_twin.json"
edit lose "$scratch/shard1.json" >"$scratch/shard1_moved.json"
edit gain "$scratch/shard2.json" "$scratch/shard1.json" >"$scratch/shard2_moved.json"
sed '0,/"strict": false,/s//"strict": false, "strict": true,/' "$scratch/whole.json" \
    >"$bad/duplicate_key.json"
mkfifo "$bad/fifo.json"
mkdir "$bad/folder.json"
ln -s "$scratch/whole.json" "$bad/link.json"
truncate -s 65M "$bad/huge.json"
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
    "foreign.json|\"program\": no_such_program, of the student [a-z]+, is not one of the programs"
    "counts.json|the student [a-z]+'s [a-z_]+: \"required_passed\" is -2147483648, its rows make it"
    "empty_pass.json|its rows are not those of its program's table"
    "relabelled.json|its verdict is not \"wrong output\", as its rows and build make it"
    "deciding.json|\"deciding\" is not [0-9]+, as its rows make it"
    "twice.json|the student ann's sum_of_three is given twice"
    "reseeded.json|not the input that the seed $((seed + 1)) draws for drawn_1 of array_edit_demo"
    "redrawn.json|not the input that the seed $seed draws for drawn_1 of array_edit_demo"
    "undrawn.json|array_edit_demo has 9 drawn rows, not 10"
    "shards.json|line 5, column 11: the shard is not K/N with 1 <= K <= N <= 1000"
    "duplicate_key.json|line 3, column 20: \"strict\" a second time in this object"
    "values.json|more values than the results of a check of 64 MiB hold"
    "huge.json|is over 64 MiB, more than the results of a check hold"
    "fifo.json|is a FIFO, not a file"
    "folder.json|is a folder, not a file"
    "link.json|is a link, not a file"
    "/dev/zero|is a device, not a file"
)
for refusal in "${refusals[@]}"; do
    file=${refusal%%|*}
    [[ $file == /* ]] || file=$bad/$file
    said=$(timeout 10 "$check" --merge "$file" --csv "$bad/out.csv" 2>&1) && status=0 || status=$?
    [[ $status -eq 2 && $(wc -l <<<"$said") -eq 1 && $said =~ ^check:\ .*$file:\ .*${refusal#*|} ]] ||
        fail "$file: exit status $status and: $said"
done
[[ ! -e $bad/out.csv ]] || fail "a refused merge wrote its CSV"
# Shards that are not of one split of the class, or not of one seed.
# A student in two shards, or in one that the split does not give them.
"$check" "$class" --program "$roster" --seed 1 --jobs 2 --choices --shard 2/4 \
    --json "$scratch/shard2_reseeded.json" >/dev/null || true
for given in "shard1.json shard1.json|shard 1/4 is given twice" \
    "shard1.json shard2_reseeded.json shard3.json shard4.json|shard2_reseeded.json: its rows are drawn from the seed 1, the first file's from $seed: check every shard with the same --seed" \
    "shard1.json whole.json|shard 1/1 is not one of 4" \
    "shard1.json --strict|--strict: the shards were checked without it" \
    "shard1.json shard2_twin.json shard3.json shard4.json|shard2_twin.json: the student ann is in .*/shard1.json too" \
    "shard1_moved.json shard2_moved.json shard3.json shard4.json|shard2_moved.json: the student ann is in shard 2/4, but the split gives them to shard 1/4"; do
    read -ra arguments <<<"${given%%|*}"
    arguments=("${arguments[@]/#shard/$scratch/shard}")
    arguments=("${arguments[@]/#whole/$scratch/whole}")
    said=$(timeout 10 "$check" --merge "${arguments[@]}" 2>&1) && status=0 || status=$?
    [[ $status -eq 2 && $(wc -l <<<"$said") -eq 1 && $said =~ ${given#*|} ]] ||
        fail "--merge ${given%%|*}: exit status $status and: $said"
done
echo "test_merge: a shard whose every text would act on a terminal"
poisoned=$scratch/poisoned
mkdir "$poisoned"
edit poison "$scratch/whole.json" >"$poisoned/shard.json"
run "$check" --merge "$poisoned/shard.json" --csv "$poisoned/class.csv" \
    --junit "$poisoned/class.xml" --html "$poisoned/class.html" --json "$poisoned/again.json" \
    >"$poisoned/report.txt"
[[ $status -eq 1 ]] || fail "the poisoned merge: exit status $status, expected 1"
run "$check" --merge "$poisoned/shard.json" --out "$poisoned/out" >"$poisoned/out.txt"
[[ $status -eq 1 ]] || fail "the poisoned merge with --out: exit status $status, expected 1"
# Nothing but printable UTF-8, newlines and tabs, in any of them; the poison shown as escapes.
python3 - "$poisoned" <<'EOF' || fail "a raw control, override or byte that is not UTF-8 got through"
import os, re, sys
acts = re.compile(r"[\x00-\x08\x0b-\x1f\x7f-\x9f\u202a-\u202e\u2066-\u2069]")
folder = sys.argv[1]
wrong = 0
for root, _, files in os.walk(folder):
    for name in files:
        if name == "shard.json":
            continue
        path = os.path.join(root, name)
        try:
            found = acts.search(open(path, encoding="utf-8").read())
        except UnicodeDecodeError as error:
            found = error
        if found:
            print(f"test_merge: {path}: {found}", file=sys.stderr)
            wrong += 1
sys.exit(1 if wrong else 0)
EOF
shown='\x1b]52;c;cG9pc29u\x07\x1b[2J\xe2\x80\xae\xff\xc2\x9b'
for file in report.txt class.csv out/index.csv; do
    grep -qF "$shown" "$poisoned/$file" || fail "$file does not show the poison as escapes"
done
# The JSON holds each text byte for byte, and writes it so again.
python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1])) != json.load(open(sys.argv[2])))' \
    "$poisoned/shard.json" "$poisoned/again.json" || fail "the poisoned texts do not read back"
run "$check" --merge "$poisoned/again.json" --json "$poisoned/once_more.json" >/dev/null
cmp -s "$poisoned/again.json" "$poisoned/once_more.json" || fail "the poisoned JSON differs read back"

# Shards that are missing are named in one line, and end the merge with status 2, which writes
# nothing; with --partial the merge goes on, and says so.
missing='check: shards 3/4, 4/4 are not among the files merged'
said=$("$check" --merge "$scratch"/shard{1,2}.json --csv "$scratch/half.csv" 2>&1 >/dev/null) &&
    status=0 || status=$?
[[ $status -eq 2 && $said == "$missing: the class is not whole; --partial merges the shards given" ]] ||
    fail "--merge of 2 shards of 4: exit status $status and: $said"
[[ ! -e $scratch/half.csv ]] || fail "--merge of 2 shards of 4 wrote its CSV"
said=$("$check" --merge "$scratch"/shard{1,2}.json --partial --csv "$scratch/half.csv" 2>&1 \
    >/dev/null) && status=0 || status=$?
[[ $status -eq 1 && $said == "$missing (--partial: the class is not whole)" ]] ||
    fail "--merge --partial of 2 shards of 4: exit status $status and: $said"
[[ $(grep -c . "$scratch/half.csv") -gt 1 ]] || fail "--merge --partial wrote no CSV lines"
said=$("$check" "$class" --partial 2>&1) && status=0 || status=$?
[[ $status -eq 2 && $said == "check: --partial is an option of --merge; ./check --help tells the usage" ]] ||
    fail "a check with --partial: exit status $status and: $said"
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
