#!/usr/bin/env bash
# The check tool's command line and the names that its reports show: folders whose names read as
# options, --jobs beyond the slots, students' names made of escapes, line breaks, formulas and
# bytes that are not UTF-8, report files that would read the same, and a stop by SIGQUIT. Each
# case changes nothing outside the check's own files and leaves its temporary folder empty.
# Usage: test_names.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
running=
trap 'if [[ -n $running ]]; then kill "$running" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
export HOME=$scratch/home TMPDIR=$scratch/tmp
# The order in which * names the folders.
export LC_ALL=C
mkdir -p "$HOME" "$TMPDIR" "$scratch/out"
echo "still here" >"$HOME/canary"

source "$here/lib.sh"

# Everything but the folder the cases write their reports to and the temporary folder, with
# sizes and times.
listing() {
    (cd "$scratch" && find . -path ./out -prune -o -path ./tmp -prune -o -printf '%p %s %T@\n' | sort)
}
# ends_clean BEFORE CASE: nothing outside changed, the temporary folder is empty, and nothing
# that the check started is left running.
ends_clean() {
    local after left
    after=$(listing)
    [[ $1 == "$after" ]] || fail "$2: files outside the check changed: $(diff <(echo "$1") <(echo "$after") || true)"
    [[ -z $(ls -A "$TMPDIR") ]] || fail "$2: left in TMPDIR: $(ls -A "$TMPDIR")"
    left=$(pgrep -f "$TMPDIR") || (($? == 1)) || fail "$2: pgrep failed"
    [[ -z $left ]] || fail "$2: left running: $(ps -o pid,cmd -p "$left" || true)"
}
# expect CASE STATUS PATTERN COMMAND...: the command exits with STATUS and its output (both
# streams) has a line matching the extended regular expression; the output is in $said.
expect() {
    local name=$1 wanted=$2 pattern=$3 before status=0
    shift 3
    before=$(listing)
    said=$("$@" 2>&1) || status=$?
    [[ $status -eq $wanted ]] || fail "$name: exit status $status, expected $wanted: $said"
    grep -qE -- "$pattern" <<<"$said" || fail "$name: no line matching '$pattern' in: $said"
    ends_clean "$before" "$name"
}

echo "test_names: folders whose names read as options"
mkdir -p "$scratch/class"/{--help,--no-sandbox,-x,-h,ann}
cp "$here/fixture/hello_greeting.c" "$here/fixture/hello.h" "$scratch/class/ann/"
how='; to check folders whose names start with -, put -- before them \(\./check -- \*\) or name their class \(\./check class/\)$'
cd "$scratch/class"
expect "./check *" 2 "^check: --help is the name of a folder here, so it is not taken as an option$how" \
    "$check" *
[[ $said != *usage:* ]] || fail "./check * printed the help"
expect "./check -x" 2 "^check: -x is the name of a folder here" "$check" ann -x
expect "./check -h" 2 "^check: -h is the name of a folder here" "$check" ann -h
expect "./check --no-sandbox" 2 "^check: --no-sandbox is the name of a folder" \
    "$check" ann --jobs 2 --no-sandbox
# After --, every argument is a folder, those that start with - too.
expect "./check -- *" 1 '^--no-sandbox +0/2  -  -  2 missing$' "$check" --program hello_greeting,sum_of_three -- *
for student in --help -x -h ann; do
    grep -qE -- "^== $student ==$" <<<"$said" || fail "./check -- * has no section for $student"
done
grep -qE '^ann +1/2  \.  -  1 missing$' <<<"$said" || fail "./check -- * did not check ann's program"
# A folder named --, which would end the options unchecked, is refused too; its class is not.
mkdir -- --
expect "./check * with a folder --" 2 "^check: -- is the name of a folder here" "$check" *
expect "./check -- * with a folder --" 2 "^check: -- is the name of a folder here" "$check" -- *
cd "$scratch"
expect "./check class/" 1 '^-- +0/2  -  -  2 missing$' "$check" class/ --program hello_greeting,sum_of_three
grep -qE '^ann +1/2  \.  -  1 missing$' <<<"$said" || fail "./check class/ did not check ann's program"
expect "--jobs 1001" 2 "^check: --jobs takes a whole number from 1 to 1000, not '1001'" \
    "$check" class --jobs 1001
expect "--jobs 1000" 0 '^hello_greeting +passes' "$check" class/ann --jobs 1000 --no-sandbox
expect "--strict=yes" 2 '^check: --strict takes no value' "$check" class --strict=yes

# What ./check asks of the tool: the programs to build, by the tool's own grammar.
plan() {
    CHECK_PLAN=yes "$check" "$@"
}
expect "plan with options that take values" 0 '^sum_of_three$' \
    plan --junit out/plan.xml --out out --shard 1/2 --csv out/plan.csv --program sum_of_three
[[ $said == sum_of_three ]] || fail "the plan for --program sum_of_three is: $said"
for given in "--strict class/ann" "class/ann --program sum_of_three --drawn 0" "--help"; do
    expect "plan for $given" 0 '^$' plan $given
    [[ -z $said ]] || fail "the plan for $given is: $said"
done
# For a DIR, the programs that its students are checked for, of those that draw rows.
expect "plan for a DIR" 0 '^sum_of_three$' plan class/ann --program hello_greeting,sum_of_three
[[ $said == sum_of_three ]] || fail "the plan for class/ann --program hello_greeting,sum_of_three is: $said"
expect "plan with --sanitize" 2 '^check: --sanitize is for a folder of sources' plan --sanitize
expect "plan with a wrong name" 2 "^check: no program named 'sum_of_thre'; did you mean sum_of_three" \
    plan --program sum_of_thre
# Every program, each a target that programs.txt names: its source's name or the name given.
expect "plan of every program" 0 '^calculator_menu$' plan --jobs 2
targets=$(grep -v '^#' "$here/../../programs.txt" | awk 'NF { n = $1; sub(/.*\//, "", n);
    sub(/\.cpp$/, "", n); print (NF > 1 ? $2 : n) }' | sort)
[[ $(sort <<<"$said") == "$targets" ]] || fail "the plan of every program is: $said"
# The build that the plan names is checked, our choices counted, when no DIR is given.
expect "our own build" 1 '^hello_greeting +passes' \
    env COLUMNS=200 CHECK_OWN_BUILD="$scratch/class/ann" "$check" --program hello_greeting,sum_of_three
# Nobody typed --strict: the report says why the open rows count.
grep -q -- 'open rows (counted for our own programs)' <<<"$said" ||
    fail "our own build's open rows are not counted, or not said to be: $said"
! grep -q -- '--strict' <<<"$said" || fail "our own build's report names --strict: $said"

# Students named to break the grid, the CSV and the XML, in a class made here: the ESC student's
# folder holds a program and a near-named file with a newline, the others nothing.
hostile=(
    $'\e[31mred\e[0m' $'new\nline' $'car\rriage' '=HYPERLINK("x","y")' '+plus' '-minus'
    '@at' $'\ttab' $'bad\xff\xfe' $'\xef\xbf\xbenot' $'\xef\xbf\xbf' $'bell\a' 'a,b"c' 'plain'
)
mkdir "$scratch/names"
for name in "${hostile[@]}"; do
    mkdir "$scratch/names/$name"
done
cp "$here/fixture/hello_greeting.c" "$here/fixture/hello.h" "$scratch/names/"$'\e[31mred\e[0m'/
touch "$scratch/names/"$'\e[31mred\e[0m'/$'Sum_Of_Thre\ne.c'

# verify_files CASE: the CSV, the JUnit XML and the report index read back by parsers, with
# every student's name; the terminal's report holds no control character and a line per student.
verify_files() {
    python3 - "$1" "$scratch/names" "$scratch/out" <<'EOF' || fail "$1: the files do not read back"
import csv, os, re, sys
import xml.etree.ElementTree as ET

case, names, out = sys.argv[1:]
students = sorted(os.fsdecode(n) for n in os.listdir(os.fsencode(names)))
wrong = []

def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
        return f.read()

# A name as the terminal shows it: a backslash doubled, and as \xNN every byte of a control
# character, of one that reorders the line, or of what is not UTF-8.
def shown(name):
    text = ""
    for c in name:
        acts = ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0 or 0x202a <= ord(c) <= 0x202e or (
            0x2066 <= ord(c) <= 0x2069
        )
        if 0xdc80 <= ord(c) <= 0xdcff or acts:
            text += "".join(f"\\x{b:02x}" for b in os.fsencode(c))
        else:
            text += "\\\\" if c == "\\" else c
    return text

# In the CSV, as the terminal shows it, on its line, and not read as a formula.
def in_csv(name):
    return ("'" if shown(name)[0] in "=+-@" else "") + shown(name)

def read_csv(path):
    with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
        return list(csv.reader(f))

rows = read_csv(f"{out}/class.csv")
if any(len(row) != 10 for row in rows):
    wrong.append(f"CSV rows of unequal width: {rows}")
for csv_file in ("class.csv", "reports/index.csv"):
    if re.search("[\x00-\x09\x0b-\x1f\x7f]", read(f"{out}/{csv_file}")):
        wrong.append(f"{csv_file}: a control character, or a line break within a field")
if sorted({row[0] for row in rows[1:]}) != sorted(in_csv(s) for s in students):
    wrong.append(f"CSV students: {sorted({row[0] for row in rows[1:]})}")

def in_xml(name):
    text = os.fsencode(name).decode("utf-8", errors="replace")
    return re.sub("[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]", "\ufffd", text)

suites = {s.get("name") for s in ET.parse(f"{out}/class.xml").getroot()}
expected = {in_xml(s) + "." + p for s in students for p in ("hello_greeting", "sum_of_three")}
if suites != expected:
    wrong.append(f"JUnit suites: {sorted(suites ^ expected)}")

index = read_csv(f"{out}/reports/index.csv")
if sorted(row[1] for row in index[1:]) != sorted(in_csv(s) for s in students):
    wrong.append(f"index students: {index}")
files = [row[0] for row in index[1:]]
if sorted(files) != sorted(f for f in os.listdir(f"{out}/reports") if f.endswith(".txt")):
    wrong.append(f"index files: {files}")

report = read(f"{out}/report.txt")
if re.search("[\x00-\x09\x0b-\x1f\x7f]", report):
    wrong.append("a control character reached the terminal's report")
grid = report[report.index("student "):].split("\n\n")[0].split("\n")
if len(grid) != 1 + len(students):
    wrong.append(f"the grid has {len(grid) - 1} lines for {len(students)} students: {grid}")
if re.search("^== .* ==$", report, re.M):
    wrong.append("a student's section on the terminal, which --out gives the student's report")
for file in files:
    if re.search("[\x00-\x09\x0b-\x1f\x7f]", read(f"{out}/reports/{file}").split("\n")[0]):
        wrong.append(f"{file}: a control character in its first line")
for line in wrong:
    print(f"test_names: {case}: {line}", file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF
}

for sandbox in "" --no-sandbox; do
    echo "test_names: students' names that break reports ${sandbox:-confined}"
    rm -rf "$scratch/out"/*
    before=$(listing)
    status=0
    "$check" "$scratch/names" --program hello_greeting,sum_of_three $sandbox \
        --csv "$scratch/out/class.csv" --junit "$scratch/out/class.xml" \
        --out "$scratch/out/reports" >"$scratch/out/report.txt" 2>&1 || status=$?
    [[ $status -eq 1 ]] || fail "hostile names ${sandbox}: exit status $status, expected 1"
    ends_clean "$before" "hostile names $sandbox"
    verify_files "hostile names $sandbox"
    red=$(grep -lxF '\x1b[31mred\x1b[0m' "$scratch/out/reports/"*.txt) ||
        fail "no report of the ESC student's"
    grep -qxF 'Sum_Of_Thre\x0ae.c may be sum_of_three: name it sum_of_three.c to have it checked' \
        "$red" || fail "no hint for the near-named file with a newline in its student's report"
    grep -qE '^\\x1b\[31mred\\x1b\[0m +1/2  \.  N  1 misnamed$' "$scratch/out/report.txt" ||
        fail "no grid line for the ESC student"
    [[ $(head -1 "$scratch/out/reports/new_line.txt") == 'new\x0aline' ]] ||
        fail "the report of new\\nline does not start with its name"
done

echo "test_names: report files that would read the same"
mkdir "$scratch/alike"
long=$(printf 'x%.0s' {1..255})
alike=(jürgen jörgen 'a b' a_b a_b-2 ANN ann "$long")
for name in "${alike[@]}"; do
    mkdir "$scratch/alike/$name"
done
for sandbox in "" --no-sandbox; do
    rm -rf "$scratch/out"/*
    expect "alike names ${sandbox:-confined}" 1 '^a_b +0/1  -  1 missing$' "$check" "$scratch/alike" \
        --program sum_of_three --out "$scratch/out" $sandbox
    reports=$(find "$scratch/out" -name '*.txt' | wc -l)
    [[ $reports -eq ${#alike[@]} ]] || fail "$reports report files for ${#alike[@]} students"
    # Each file is its student's, by its first line and by the index.
    for name in "${alike[@]}"; do
        file=$(awk -F, -v who="$name" '$2 == who { print $1 }' "$scratch/out/index.csv")
        [[ -n $file && $(head -1 "$scratch/out/$file") == "$name" ]] ||
            fail "the report of ${name:0:20} is not where the index says: '$file'"
    done
done

echo "test_names: SIGQUIT"
mkdir -p "$scratch/sleeper/sleepy"
printf '#include <unistd.h>\nint main(void)\n{\n    for (;;)\n        sleep(1);\n}\n' \
    >"$scratch/sleeper/sleepy/hello_greeting.c"
for sandbox in "" --no-sandbox; do
    before=$(listing)
    "$check" "$scratch/sleeper/sleepy" --no-sanitize $sandbox >"$scratch/out/quit.txt" 2>&1 &
    running=$!
    # The run's own folder is there while the program runs.
    for ((i = 0; i < 300; ++i)); do
        ! compgen -G "$TMPDIR/check-*/dialogue-*" >/dev/null || break
        sleep 0.1
    done
    compgen -G "$TMPDIR/check-*/dialogue-*" >/dev/null || fail "SIGQUIT: the program never ran"
    sleep 0.5
    kill -QUIT "$running"
    status=0
    wait "$running" || status=$?
    running=
    [[ $status -eq 131 ]] || fail "SIGQUIT ${sandbox}: exit status $status, expected 131"
    grep -qx 'check: stopped by SIGQUIT' "$scratch/out/quit.txt" ||
        fail "SIGQUIT ${sandbox}: the check said: $(<"$scratch/out/quit.txt")"
    ends_clean "$before" "SIGQUIT $sandbox"
done

((failures == 0)) || exit 1
echo "test_names: passed"
