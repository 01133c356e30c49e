#!/usr/bin/env bash
# The check tool's own test: the verdicts on a folder of small sources with one fault each, on
# sources that follow their required dialogue but do not end where they must, and on a build
# that makes other choices than ours where the descriptions leave them open.
# Usage: test_check.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
endings=
literal=
# A check still running in the background is stopped (it ends the programs it started).
trap 'for pid in $endings $literal; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

# The reports below are read at 100 columns, as the files of --out are written; the report's
# width itself is tried at the end.
export COLUMNS=100

source "$here/lib.sh"
# widest TEXT: the columns of its widest line.
widest() {
    LC_ALL=C sed 's/[\x80-\xbf]//g' <<<"$1" | awk '{ if (length > most) most = length } END { print most + 0 }'
}

# The sources that do not end where they must hang for a row's time limit, as the faulty ones
# do: both checks run at once, and the second is read below.
endings_started=$SECONDS
"$check" "$here/endings" --choices --csv "$scratch/endings.csv" \
    --program calculator_menu,heap_array_sort,employee_lookup >"$scratch/endings.txt" &
endings=$!

# The literal builds, each written from its program's description alone, the slowest way that
# the description allows (a recursive factorial that counts down through the wrap, say): a
# faithful build passes every program, its rows' limits being set from these.
# Four at once: a check tool built with AddressSanitizer holds much memory, and each of its forks
# makes every page its threads write next a fault of its own; fifteen workers forking at once
# slowed the one row that prints 11 MB from a fifth of a second to ten.
"$check" "$here/literal" --jobs 4 >"$scratch/literal.txt" 2>&1 &
literal=$!

echo "test_check: a folder of faulty sources"
started=$SECONDS
status=0
faulty=sum_of_three,name_echo,count_up_100_for,larger_of_two,sign_of_number,line_echo
faulty+=,hello_greeting,char_category,array_edit_demo,startup_message
report=$("$check" "$here/fixture" --choices --csv "$scratch/grades.csv" --program "$faulty") ||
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
# char_category skips the white space before a letter or a digit, which is the character read.
# (Where the input ends after the white space, its character is whatever was in memory.)
has "$report" '^char_category +wrong output '
has "$report" 'a_space_before_a_digit'
# startup_message prints the right text, but its void main exits with whatever printf left.
has "$report" '^startup_message +wrong exit status +0/1 '
has "$report" '^  exit status [0-9]+, expected 0$'
# array_edit_demo prints the right text, but writes one element past its array: the second run
# of its required rows, built with the sanitizers, shows it, and where.
has "$report" '^array_edit_demo +sanitizer report +14/15 '
has "$report" '^  indexes outside an array at array_edit_demo\.c:23$'
has "$report" '^ +array_edit_demo\.c:23:10: runtime error: index 6 out of bounds'
# The difference shows the space that is missing, and the newline that is.
has "$report" '^ +expected +1 .*Sum·is·6↵$'
has "$report" '^ +actual +1 .*Sum·is6↵$'
has "$report" '^ +actual +1  name:·Merolan⟨no final newline⟩$'
# A difference that several rows share is shown once, and the other rows named.
shown=$(grep -cE '^ +actual +1 .*Sum·is' <<<"$report" || true)
((shown == 1)) || fail "sum_of_three's difference shown $shown times, expected once"
has "$report" '^  the same difference in 14 more required rows: to_zero, wraps_around_past_the_'
has "$report" ' and drawn_1 to drawn_10$'
has "$report" '^  sum_of_three, every_prompt_is_visible_through_a_pipe: the same difference as the row small above$'
has "$report" '^    and the same in standard_input_is_a_directory, standard_input_closed,'
has "$report" 'ended by SIGSEGV'
has "$report" '^  at larger_of_two\.c:9, where the row run again under the sanitizers puts it$'
has "$report" 'sign_of_number\.c:[0-9]+:[0-9]+: error: '
has "$report" 'its other row was not run'
lines=$(wc -l <<<"$report")
((lines <= 300)) || fail "a report of $lines lines"
# The table, a line per program, fits 100 columns (of characters, not bytes).
(($(widest "$(sed '/^$/q' <<<"$report")") <= 100)) ||
    fail "a line of the table is wider than 100 columns"
# A row that hangs costs its limit and no more: well within a minute, on a busy machine too,
# where these checks run beside the literal builds'.
((took <= 60)) || fail "the check took $took s"
grep -qxE 'fixture,,count_up_100_for,hangs,after 10 s,0,1,0,[0-9]+\.[0-9]{3},[0-9]+' "$scratch/grades.csv" ||
    fail "no gradebook line for count_up_100_for"
grep -qxE 'fixture,,larger_of_two,crashes,SIGSEGV at larger_of_two\.c:9,0,[0-9]+,[0-9]+,[0-9.]+,[0-9]+' \
    "$scratch/grades.csv" || fail "no gradebook line for larger_of_two"
grep -qxE 'fixture,,hello_greeting,pass,,1,1,0,[0-9.]+,[0-9]+' "$scratch/grades.csv" ||
    fail "no gradebook line for hello_greeting"
echo "test_check: $lines lines in $took s"

# Each passes every required row, and fails on a choice of ours whose ending is required: such a
# row counts among the required rows for its ending alone, and as a choice for its text.
echo "test_check: sources that do not end where they must"
status=0
wait "$endings" || status=$?
endings=
took=$((SECONDS - endings_started))
report=$(<"$scratch/endings.txt")
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
# calculator_menu: its 23 required rows pass, its 10 drawn rows, and its two divisions, whose text
# differs; at the end of the input at the menu it prints without end, and its 4 other rows whose
# ending is required are not run, nor are its 12 other choices.
has "$report" '^calculator_menu +hangs \(after 4 MiB\) +35/40 +3 \(\+16 not run\)$'
has "$report" '^  row end_of_input_at_the_menu \(the description leaves the text open but'
has "$report" '^  printed more than 4 MiB: the run was stopped$'
# What it printed is more than the runner took within the limit, which is what the sizes say.
has "$report" 'expected 184 bytes, got more than 4 MiB$'
has "$report" '^  calculator_menu, division_by_zero: standard output .*No·quotient'
# heap_array_sort: every row but the one without a block passes as required; the five choices
# where the input ends or is malformed differ in text only.
has "$report" '^heap_array_sort +crashes \(SIGSEGV\) +19/20 +6$'
has "$report" '^  row a_length_whose_block_cannot_be_had \(the description leaves the text open but'
# employee_lookup: its discard loops at the end of the input, on the first row where it ends.
has "$report" '^employee_lookup +hangs \(1 s of CPU\) +19/26 +1 \(\+9 not run\)$'
has "$report" '^  row end_of_input_before_any_answer \(the description leaves the text open but'
# A row that hangs costs its limit and no more: well within a minute, on a busy machine too,
# where these checks run beside the literal builds'.
((took <= 60)) || fail "the check took $took s"
grep -qxE 'endings,,calculator_menu,hangs,after 4 MiB,35,40,3,[0-9.]+,[0-9]+' "$scratch/endings.csv" ||
    fail "no gradebook line for calculator_menu"
grep -qxE 'endings,,heap_array_sort,crashes,SIGSEGV[^,]*,19,20,6,[0-9.]+,[0-9]+' "$scratch/endings.csv" ||
    fail "no gradebook line for heap_array_sort"
echo "test_check: endings checked in $took s"

# pointer_calculator leaves its prompts to the C library, as students do: its step-by-step row
# must see them, on the terminal it runs on, and pass. recursion_menu and heap_array_sort end
# where they must, with other texts than ours.
echo "test_check: a build with other choices than ours"
report=$("$check" "$here/other_choices" --choices \
    --program pointer_calculator,sum_of_three,recursion_menu,heap_array_sort) ||
    fail "exit status $?, expected 0"
printf '%s\n' "$report"
has "$report" '^pointer_calculator +passes +([0-9]+)/\1 +[1-9]'
has "$report" '^sum_of_three +passes +([0-9]+)/\1 +[1-9]'
has "$report" '^recursion_menu +passes +([0-9]+)/\1 +[1-9]'
has "$report" '^heap_array_sort +passes +([0-9]+)/\1 +[1-9]'
has "$report" '^  pointer_calculator, division_by_zero: standard output 4:1 .*No·quotient'
has "$report" '^  sum_of_three, malformed_first_number: exit status 0, expected 1'
has "$report" '^  recursion_menu, end_of_input_at_the_menu: standard output .*expected …"e:·exiting!!!"$'
has "$report" '^  heap_array_sort, a_length_whose_block_cannot_be_had: standard output '

# Without the pass of the sanitizers, the write past the array goes unseen.
report=$("$check" "$here/fixture" --program array_edit_demo --no-sanitize) ||
    fail "exit status $? for array_edit_demo with --no-sanitize, expected 0"
has "$report" '^array_edit_demo +passes +15/15$'

# A check started with its standard input closed (cron, some CI runners) gives the verdicts that
# it gives with /dev/null there: no program's standard stream takes that descriptor's place.
verdicts() {
    sed '/^$/q' <<<"$1"
}
status=0
closed=$("$check" "$here/other_choices" --program sum_of_three,pointer_calculator <&-) ||
    status=$?
[[ $status -eq 0 ]] || fail "exit status $status with standard input closed, expected 0"
null=$("$check" "$here/other_choices" --program sum_of_three,pointer_calculator </dev/null) ||
    fail "exit status $? with standard input from /dev/null, expected 0"
[[ $(verdicts "$closed") == "$(verdicts "$null")" ]] ||
    fail "with standard input closed the check gave: $closed"

status=0
report=$("$check" "$here/other_choices" --program pointer_calculator,sum_of_three --strict) ||
    status=$?
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status with --strict, expected 1"
has "$report" '^pointer_calculator +wrong output +([0-9]+)/\1 +[1-9]'
has "$report" '^  row division_by_zero \(the description leaves the text open but requires that the'

# A class in one call: a folder of students' folders, with the roster, the grid, the CSV, JUnit
# XML, a report per student, shards, a hint for a near-named file and suggestions for a name.
# dee's calculator_menu prints without end, and 16 of its rows are not run.
echo "test_check: a class"
mkdir -p "$scratch/class/"{ann,bob,cid,dee}
cp "$here/fixture/"{sum_of_three.c,hello_greeting.c,hello.h} "$scratch/class/ann/"
cp "$here/other_choices/sum_of_three.c" "$scratch/class/bob/"
cp "$here/fixture/hello_greeting.c" "$here/fixture/hello.h" "$scratch/class/bob/"
cp "$here/other_choices/sum_of_three.c" "$scratch/class/cid/Sum_Of_Three.c"
cp "$here/endings/calculator_menu.c" "$scratch/class/dee/"
roster=sum_of_three,hello_greeting,calculator_menu
status=0
report=$("$check" "$scratch/class" --program "$roster" --csv "$scratch/class.csv" \
    --junit "$scratch/class.xml" --out "$scratch/reports") || status=$?
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status for the class, expected 1"
has "$report" '^ +sum_of_three$'
has "$report" '^ +\|  \|  calculator_menu$'
has "$report" '^student +score  \|  \|  \|$'
has "$report" '^ann +1/3  W  \.  -  1 wrong output, 1 missing$'
has "$report" '^bob +2/3  \.  \.  -  1 missing$'
has "$report" '^cid +0/3  N  -  -  1 misnamed, 2 missing$'
has "$report" '^dee +0/3  -  -  H  1 hang, 2 missing$'
has "$report" '^4 students, 12 programs checked in [0-9.]+ s: 3 pass, 9 do not\.$'
# With --out, each student's details are in the student's report alone.
grep -q '^== ' <<<"$report" && fail "a student's section on the terminal with --out"
hint='Sum_Of_Three\.c may be sum_of_three: name it sum_of_three\.c to have it checked'
grep -qE "^$hint$" "$scratch/reports/cid.txt" || fail "no hint in cid's report"
grep -qE '^sum_of_three +misnamed ' "$scratch/reports/cid.txt" || fail "cid's sum_of_three"
grep -qE '^hello_greeting +passes' "$scratch/reports/bob.txt" || fail "no report of bob's"
[[ -f $scratch/reports/ann.txt && -f $scratch/reports/cid.txt ]] || fail "a student's report is missing"

# The files read back: the CSV's columns and verdicts, JUnit's counts, and the grid as the end of
# the terminal's report, within the width.
printf '%s\n' "$report" >"$scratch/class.txt"
python3 - "$scratch/class.csv" "$scratch/class.xml" "$scratch/class.txt" "$scratch/reports" \
    "$hint" <<'EOF' ||
import csv, re, sys
import xml.etree.ElementTree as ET

csv_file, xml_file, report_file, reports, hint = sys.argv[1:]
wrong = []
with open(csv_file, newline="") as f:
    rows = list(csv.DictReader(f))
header = "student,id,program,verdict,detail,required_passed,required_rows,open_differing,seconds,seed"
with open(csv_file) as f:
    if f.readline().strip() != header:
        wrong.append("the CSV's header")
words = {"pass", "wrong_output", "wrong_exit_status", "hangs", "crashes", "over_limit",
         "sanitizer_report", "does_not_compile", "missing", "misnamed"}
if len(rows) != 12 or any(row["verdict"] not in words for row in rows):
    wrong.append(f"CSV verdicts: {[row['verdict'] for row in rows]}")
got = {(row["student"], row["program"]): row for row in rows}
expected = {("ann", "sum_of_three"): ("wrong_output", "0", "15"),
            ("bob", "hello_greeting"): ("pass", "1", "1"),
            ("cid", "sum_of_three"): ("misnamed", "0", "15"),
            ("dee", "calculator_menu"): ("hangs", "35", "40")}
for key, (verdict, passed, required) in expected.items():
    row = got.get(key, {})
    if (row.get("verdict"), row.get("required_passed"), row.get("required_rows")) != (verdict, passed, required):
        wrong.append(f"CSV {key}: {row}")
if not re.fullmatch(hint, got[("cid", "sum_of_three")]["detail"]):
    wrong.append("the misnamed file's hint is not its detail")
if not got[("ann", "sum_of_three")]["detail"].startswith("row "):
    wrong.append("ann's wrong output names no row")
if got[("dee", "calculator_menu")]["detail"] != "after 4 MiB":
    wrong.append(f"dee's hang: {got[('dee', 'calculator_menu')]}")
# Each student's report gives the time that the check took, as the class's line does, not the
# sum of the times of the student's programs, which were checked at once.
with open(report_file) as f:
    whole = re.search(r"^4 students, 12 programs checked in ([0-9.]+ s)", f.read(), re.M)
for student in ("ann", "bob", "cid", "dee"):
    with open(f"{reports}/{student}.txt") as f:
        said = re.search(r"^3 programs checked in ([0-9.]+ s)", f.read(), re.M)
    if not whole or not said or said.group(1) != whole.group(1):
        wrong.append(f"{student}'s report gives not {whole and whole.group(1)}: {said and said.group(0)}")

root = ET.parse(xml_file).getroot()
def count(node, name):
    return int(node.get(name))
for name in ("tests", "failures", "skipped"):
    if count(root, name) != sum(count(suite, name) for suite in root):
        wrong.append(f"the suites' {name} do not add up to the root's")
if abs(float(root.get("time")) - sum(float(suite.get("time")) for suite in root)) > 0.01:
    wrong.append("the suites' times do not add up to the root's")
for suite in root:
    cases = suite.findall("testcase")
    if len(cases) != count(suite, "tests"):
        wrong.append(f"{suite.get('name')}: {len(cases)} cases, tests={suite.get('tests')}")
    for name, counted in (("failure", "failures"), ("skipped", "skipped")):
        shown = sum(1 for case in cases if case.find(name) is not None)
        if shown != count(suite, counted):
            wrong.append(f"{suite.get('name')}: {shown} {name} cases, {counted}={suite.get(counted)}")
    if sum(float(case.get("time")) for case in cases) > float(suite.get("time")) + 0.01:
        wrong.append(f"{suite.get('name')}: its cases take longer than the suite")
suites = {suite.get("name"): suite for suite in root}
dee = suites["dee.calculator_menu"]
if (count(dee, "failures"), count(dee, "skipped")) != (1, 16):
    wrong.append("dee's hang is not one failure and 16 skipped rows")
cid = suites["cid.sum_of_three"].find("testcase/failure")
if cid is None or not re.search(hint, cid.get("message")) or not re.search(hint, cid.text):
    wrong.append("cid's JUnit failure has not the hint")
if count(suites["bob.sum_of_three"], "tests") != 23 or count(suites["bob.sum_of_three"], "failures"):
    wrong.append("bob's sum_of_three: every row a test case, none failing")

with open(report_file) as f:
    report = f.read().rstrip("\n")
blocks = report.split("\n\n")
grid = blocks[-2].split("\n")
if not grid[-5].startswith("student ") or [line.split()[0] for line in grid[-4:]] != ["ann", "bob", "cid", "dee"]:
    wrong.append(f"the grid is not the report's end but its key: {grid}")
if not blocks[-1].startswith("key: "):
    wrong.append("the key is not the last block")
if any(len(line) > 100 for line in report.split("\n")):
    wrong.append("a line wider than 100")
# One seed for the whole class, on every line of the CSV, a property of every JUnit suite, and
# in the report.
seeds = {row["seed"] for row in rows}
said = re.search(r"^Seed ([0-9]+) drew 10 rows a program: --seed \1 draws them again\.$", report, re.M)
properties = {prop.get("value") for prop in root.iter("property") if prop.get("name") == "seed"}
if len(seeds) != 1 or not said or seeds != {said.group(1)} or properties != seeds:
    wrong.append(f"the seeds: CSV {seeds}, JUnit {properties}, report {said and said.group(0)}")
for line in wrong:
    print(f"test_check: {line}", file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF
    fail "the class's files do not read back"
# Without --out, each student who fails has a section on the terminal, before the grid.
report=$("$check" "$scratch/class" --program sum_of_three,hello_greeting) || true
has "$report" '^== ann ==$'
has "$report" '^== cid ==$'
has "$report" "^$hint$"
has "$report" '^missing: hello_greeting$'
grep -q '^== bob ==$' <<<"$report" && fail "bob, who passes, has a section"
[[ $(grep -n '^== cid ==$' <<<"$report" | cut -d: -f1) -lt $(grep -n '^student ' <<<"$report" | cut -d: -f1) ]] ||
    fail "the sections come after the grid"
report=$("$check" "$scratch/class" --program sum_of_three,hello_greeting --shard 2/5) || true
has "$report" '^bob$'
has "$report" '^sum_of_three +passes '
grep -q 'ann\|cid' <<<"$report" && fail "the shard 2/5 holds another student than bob"
status=0
report=$("$check" "$scratch/class" --program sum_of_three --shard 5/5 --csv "$scratch/none.csv") ||
    status=$?
[[ $status -eq 0 && $report == 'shard 5/5 holds no student' ]] ||
    fail "the empty shard 5/5: exit status $status, $report"
[[ $(<"$scratch/none.csv") == student,* ]] || fail "the empty shard's CSV has no header"
# Without a roster, a folder of sources is checked for the programs it holds.
report=$("$check" "$scratch/class/bob") || fail "bob's folder alone gave exit status $?"
[[ $(grep -c ' passes ' <<<"$report") -eq 2 ]] || fail "bob's folder is checked for more than 2"
status=0
report=$("$check" "$scratch/class" --program sum_of_thre 2>&1) || status=$?
[[ $status -eq 2 ]] || fail "exit status $status for an unknown name, expected 2"
has "$report" "no program named 'sum_of_thre'; did you mean sum_of_three"

echo "test_check: the literal builds"
status=0
wait "$literal" || status=$?
literal=
report=$(<"$scratch/literal.txt")
[[ $status -eq 0 ]] || fail "the literal builds gave exit status $status: $report"
has "$report" '^77 programs checked in [0-9.]+ s: 77 pass, 0 do not\.'

# A student's report is as wide as the terminal: one difference fits a terminal of 24 rows of 80
# columns, says nothing of --strict, and has a hint for the space that is missing.
echo "test_check: a student's report at the terminal's width"
at_width() {
    env -u COLUMNS script -qec "stty cols $1; '$check' '$here/fixture' --program sum_of_three 2>/dev/null" \
        /dev/null </dev/null | tr -d '\r' || true
}
for width in 80 120; do
    report=$(at_width "$width")
    printf '%s\n' "$report"
    lines=$(wc -l <<<"$report")
    (($(widest "$report") <= width)) || fail "a line wider than $width columns at $width"
    has "$report" '^  hint: standard output lacks a space after "number: Sum is" on line 1$'
    grep -q -- '--strict' <<<"$report" && fail "a student's report at $width names --strict"
    [[ $width -ne 80 ]] || ((lines <= 24)) || fail "$lines lines at 80 columns, more than 24"
done
# At 120 columns the whole line shows; at 80, a window of it.
has "$report" '^ +actual +1  Enter·first·number:·Enter·second·number:·Enter·third·number:·Sum·is6↵$'
# Without a terminal, COLUMNS tells the width.
report=$(COLUMNS=70 "$check" "$here/fixture" --program sum_of_three,name_echo) || true
(($(widest "$report") <= 70)) || fail "a line wider than COLUMNS=70"
has "$report" '^  hint: standard output lacks the newline at its end'
help=$("$check" --help)
(($(widest "$help") <= 80)) || fail "the help is wider than 80 columns"
[[ $("$check" -h) == "$help" ]] || fail "-h does not print the help"
# The help opens with its examples, each a command line that checks its folders, here empty ones.
echo "test_check: the help's examples"
examples=$(sed -n '1,/^$/p' <<<"$help" | grep '^  \./check ' || true)
[[ $(head -1 <<<"$help") == examples: ]] && (($(wc -l <<<"$examples") >= 3)) ||
    fail "the help does not open with examples: $(head -5 <<<"$help")"
mkdir -p "$scratch/examples"/{ann,class/ann,build/default/bin}
while read -r example; do
    status=0
    (cd "$scratch/examples" && read -ra arguments <<<"${example#*./check}" &&
        "$check" "${arguments[@]}") >"$scratch/example.txt" 2>&1 || status=$?
    ((status <= 1)) || fail "the help's example $example: status $status: $(cat "$scratch/example.txt")"
done <<<"$examples"

((failures == 0)) || exit 1
echo "test_check: passed"
