#!/usr/bin/env bash
# A class as course sites hand it over, and archives that are hostile. Each export of a class (a
# folder per student, the same names as prefixes of flat files, flat names with files handed in
# again, a tar.gz below a wrapper folder, a student's own zip, files one folder down) gives the
# verdicts of the same class checked as plain folders, the students named as the export names
# them and their numbers kept. Archives whose entries lead out, link to a file only root may
# read, unpack 1 GiB of zeros from 1 MiB or hold 20 000 entries write nothing outside the
# check's folder and leak nothing, each within 60 s and 400 MB, the honest students beside them
# checked. Then odd names, the grades, the reports handed back (one zip), a program stopped with
# its prompt still in its buffer. A check tool built without libarchive says so in one line.
# Usage: test_archives.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
export COLUMNS=100 HOME=$scratch/home TMPDIR=$scratch/tmp LC_ALL=C
mkdir -p "$HOME" "$TMPDIR" "$scratch/out"

source "$here/lib.sh"

# A tool without libarchive: one line that names the package, status 2, and nothing more here.
printf 'PK\5\6%018d' 0 >"$scratch/empty.zip"
status=0
said=$("$check" "$scratch/empty.zip" 2>&1) || status=$?
if [[ $said == *"built without libarchive"* ]]; then
    [[ $status -eq 2 && $(wc -l <<<"$said") -eq 1 && $said == *libarchive-dev* ]] ||
        fail "without libarchive: exit status $status and: $said"
    ((failures == 0)) || exit 1
    echo "test_archives: the check tool reads no archives; skipped"
    exit 77
fi

# The class as plain folders: a wrong output and a pass, passes, our other choices.
plain=$scratch/plain
mkdir -p "$plain"/{ann,bob,cid}
cp "$here"/fixture/{sum_of_three.c,hello_greeting.c,hello.h} "$plain/ann/"
cp "$here"/literal/{sum_of_three.c,name_echo.c} "$plain/bob/"
cp "$here/other_choices/sum_of_three.c" "$here/literal/sign_of_number.c" "$plain/cid/"

# run NAME COMMAND...: the command's output in $scratch/out/NAME.txt, its status in $status, its
# time in $took and its largest resident set in KiB in $peak.
run() {
    local name=$1
    shift
    status=0
    local started=$SECONDS
    /usr/bin/time -f '%M' -o "$scratch/out/$name.peak" timeout 120 "$@" \
        >"$scratch/out/$name.txt" 2>&1 || status=$?
    took=$((SECONDS - started))
    peak=$(tail -1 "$scratch/out/$name.peak")
}
run plain "$check" "$plain" --no-sanitize --seed 1 --csv "$scratch/out/plain.csv"
[[ $status -eq 1 ]] || fail "the plain class: exit status $status: $(cat "$scratch/out/plain.txt")"

echo "test_archives: the class as each export gives it"
python3 - "$plain" "$scratch/exports" <<'EOF'
import io, os, sys, tarfile, zipfile

plain, out = sys.argv[1:]
os.makedirs(out)
# Each student as the sites name them: a full name and a number, a login.
names = {"ann": ("Ann Smith", "10001", "smithann"), "bob": ("Bob Jones", "10002", "jonesbob"),
         "cid": ("Cid Li", "10003", "licid")}

def files(student):
    folder = f"{plain}/{student}"
    return [(f, open(f"{folder}/{f}", "rb").read()) for f in sorted(os.listdir(folder))]

with zipfile.ZipFile(f"{out}/folders.zip", "w") as z:
    for student, (full, number, _) in names.items():
        for name, data in files(student):
            z.writestr(f"{full}_{number}_assignsubmission_file_/{name}", data)
        z.writestr(f"{full}_{number}_assignsubmission_onlinetext_/onlinetext.html", "<p>done</p>")
with zipfile.ZipFile(f"{out}/flat.zip", "w") as z:
    for student, (full, number, _) in names.items():
        for name, data in files(student):
            z.writestr(f"{full}_{number}_assignsubmission_file_{name}", data)
        z.writestr(f"{full}_{number}_assignsubmission_onlinetext_onlinetext.html", "<p>done</p>")
        z.writestr(f"{full}_{number}_assignsubmission_file_notes.pdf", "%PDF")
# Each file handed in first as a program that fails everything, then again as the student's.
with zipfile.ZipFile(f"{out}/again.zip", "w") as z:
    attachment = 90000
    for student, (_, number, login) in names.items():
        late = "LATE_" if student == "bob" else ""
        for name, data in files(student):
            stem, ending = os.path.splitext(name)
            attachment += 2
            z.writestr(f"{login}_{late}{number}_{attachment}_{name}", b"int main(void) { return 3; }\n")
            z.writestr(f"{login}_{late}{number}_{attachment + 1}_{stem}-1{ending}", data)
with tarfile.open(f"{out}/wrapped.tar.gz", "w:gz") as t:
    for student in names:
        for name, data in files(student):
            info = tarfile.TarInfo(f"submissions/{student}/{name}")
            info.size = len(data)
            t.addfile(info, io.BytesIO(data))
# A folder, not an archive: ann zipped her own folder, bob's files are one folder down, cid
# handed in a zip in place of a folder, dee's zip is none and eve's a link; and the flat export
# below a wrapper folder.
own = f"{out}/own"
os.makedirs(f"{own}/ann")
with zipfile.ZipFile(f"{own}/ann/ann.zip", "w") as z:
    for name, data in files("ann"):
        z.writestr(f"ann/{name}", data)
os.makedirs(f"{own}/bob/lab1")
for name, data in files("bob"):
    open(f"{own}/bob/lab1/{name}", "wb").write(data)
with zipfile.ZipFile(f"{own}/cid.zip", "w") as z:
    for name, data in files("cid"):
        z.writestr(name, data)
os.makedirs(f"{own}/dee")
open(f"{own}/dee/work.zip", "w").write("no zip\n")
os.makedirs(f"{own}/eve")
os.symlink(f"{own}/cid.zip", f"{own}/eve/work.zip")
os.makedirs(f"{out}/flat_folder/Assignment 1")
with zipfile.ZipFile(f"{out}/flat.zip") as z:
    z.extractall(f"{out}/flat_folder/Assignment 1")
EOF

# same_verdicts EXPORT NAMES: the export's CSV and the plain class's agree but for the students'
# names, which are the export's, and their identifiers; the grades agree with the CSV.
same_verdicts() {
    python3 - "$scratch/out/plain.csv" "$scratch/out/$1.csv" "$scratch/out/$1.grades" "$2" <<'EOF' ||
import csv, sys
plain, export, grades, names = sys.argv[1:]
names = dict(pair.split("=") for pair in names.split(";"))
def rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))
def verdicts(lines, named):
    return sorted((named(line["student"]), line["id"], line["program"], line["verdict"],
                   line["required_passed"], line["required_rows"], line["open_differing"])
                  for line in lines)
expected = verdicts(rows(plain), lambda student: names[student].split(",")[0])
expected = [(s, next(n.split(",")[1] for n in names.values() if n.split(",")[0] == s), *rest)
            for s, _, *rest in expected]
got = verdicts(rows(export), lambda student: student)
wrong = [] if got == expected else [f"verdicts {got}, expected {expected}"]
for line in rows(grades):
    mine = [row for row in rows(export) if row["student"] == line["student"]]
    passed = sum(row["verdict"] == "pass" for row in mine)
    score = round(100 * passed / len(mine), 1) if mine else 0.0
    if (int(line["programs_passed"]), int(line["programs_checked"])) != (passed, len(mine)) or \
            (mine and line["id"] != mine[0]["id"]) or float(line["score"]) != score:
        wrong.append(f"grades {line} for {mine}")
for line in wrong:
    print(f"test_archives: {sys.argv[2]}: {line}", file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF
        fail "$1: see above"
}
site="ann=Ann Smith,10001;bob=Bob Jones,10002;cid=Cid Li,10003"
login="ann=smithann,10001;bob=jonesbob,10002;cid=licid,10003"
folders="ann=ann,;bob=bob,;cid=cid,"
for export in folders.zip flat.zip again.zip wrapped.tar.gz own flat_folder; do
    case $export in
    folders.zip | flat.zip | flat_folder) names=$site ;;
    again.zip) names=$login ;;
    *) names=$folders ;;
    esac
    run "$export" "$check" "$scratch/exports/$export" --no-sanitize --seed 1 \
        --csv "$scratch/out/$export.csv" --grades "$scratch/out/$export.grades"
    [[ $status -eq 1 ]] || fail "$export: exit status $status: $(cat "$scratch/out/$export.txt")"
    same_verdicts "$export" "$names"
done
# The export's other files are counted in one line, and what ann's zip and bob's folder gave said.
has "$(cat "$scratch/out/flat.zip.txt")" \
    '^flat\.zip: 6 other files of the export, which are not checked: 3 \.pdf, 3 online texts$'
has "$(cat "$scratch/out/folders.zip.txt")" '^folders\.zip: 3 other files of the export'
has "$(cat "$scratch/out/own.txt")" '^the files checked are those that ann\.zip unpacks to$'
has "$(cat "$scratch/out/own.txt")" '^the files checked are those in lab1, the one folder in bob$'
has "$(cat "$scratch/out/own.txt")" \
    '^dee/work\.zip is not an archive that can be read \(Unrecognized archive format\): it is not opened$'
has "$(cat "$scratch/out/own.txt")" '^eve/work\.zip is a link, not a file: it is not opened$'
has "$(cat "$scratch/out/own.txt")" "^dee holds no program's source or executable; seen: 1 \\.zip file$"
# An export beside a source of the folder's own is not read as one, and the report says what it saw.
cp -r "$scratch/exports/flat_folder/Assignment 1" "$scratch/mixed"
cp "$here/literal/sum_of_three.c" "$scratch/mixed/"
COLUMNS=400 run mixed "$check" "$scratch/mixed" --no-sanitize --seed 1
has "$(cat "$scratch/out/mixed.txt")" \
    "^6 files named like X_123_assignsubmission_KIND_NAME\\.c, .*: not read as an export's, since"

echo "test_archives: an export checked in two shards and merged is the check of the whole"
for export in flat.zip wrapped.tar.gz; do
    for k in 1 2; do
        "$check" "$scratch/exports/$export" --no-sanitize --seed 1 --shard "$k/2" \
            --json "$scratch/out/$export.$k.json" >/dev/null 2>&1 || true
    done
    run "$export.merged" "$check" --merge "$scratch/out/$export".{2,1}.json \
        --csv "$scratch/out/$export.merged.csv"
    [[ $status -eq 1 ]] || fail "$export merged: status $status: $(cat "$scratch/out/$export.merged.txt")"
    diff <(sed -E 's/,[0-9.]+(,[0-9]*)$/\1/' "$scratch/out/$export.csv") \
        <(sed -E 's/,[0-9.]+(,[0-9]*)$/\1/' "$scratch/out/$export.merged.csv") >&2 ||
        fail "$export merged: the CSV differs from the whole check's"
done

echo "test_archives: the reports handed back as one zip, a folder each named as the export's"
run hand_back "$check" "$scratch/exports/folders.zip" --no-sanitize --seed 1 --out "$scratch/out/back.zip"
[[ $status -eq 1 ]] || fail "--out FILE.zip: exit status $status: $(cat "$scratch/out/hand_back.txt")"
python3 - "$scratch/out/back.zip" <<'EOF' || fail "the zip handed back: see above"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    files = {name: z.read(name).decode() for name in z.namelist() if not name.endswith("/")}
folders = ["Ann Smith_10001_assignsubmission_file_", "Bob Jones_10002_assignsubmission_file_",
           "Cid Li_10003_assignsubmission_file_"]
wrong = []
if sorted(files) != [f"{folder}/report.txt" for folder in folders]:
    wrong.append(f"the zip holds {sorted(files)}")
for folder in folders:
    report = files.get(f"{folder}/report.txt", "")
    if not report.startswith(folder.split("_")[0] + "\n"):
        wrong.append(f"{folder}'s report starts {report[:40]!r}")
    # Open rows are counted, not listed, unless --choices asks for them.
    if "malformed_first_number" in report:
        wrong.append(f"{folder}'s report lists the open rows")
for line in wrong:
    print(f"test_archives: {line}", file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF

echo "test_archives: hostile archives"
outside=$scratch/outside
mkdir -p "$outside"
secret="a secret of the teacher's"
printf '#define SECRET "%s"\n' "$secret" >"$outside/secret.h"
# A file that only root may read, where the test runs as root; else the links point at a file
# of the test's, which the check must not follow either.
[[ $(id -u) -ne 0 ]] || chmod 600 "$outside/secret.h"
python3 - "$here" "$scratch/hostile" "$outside" "$TMPDIR" <<'EOF'
import io, os, sys, tarfile, zipfile

here, out, outside, tmp = sys.argv[1:]
os.makedirs(out)
honest = open(f"{here}/literal/sum_of_three.c", "rb").read()
# A program that shows the secret, were its header the teacher's file.
stealing = b'#include <stdio.h>\n#include "secret.h"\nint main(void) { puts(SECRET); return 0; }\n'

class zeros(io.RawIOBase):
    def __init__(self, size):
        self.left = size
    def readable(self):
        return True
    def readinto(self, buffer):
        count = min(len(buffer), self.left)
        buffer[:count] = bytes(count)
        self.left -= count
        return count

def zipped(name, hostile):
    with zipfile.ZipFile(f"{out}/{name}", "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("ann/sum_of_three.c", honest)
        hostile(z)
        z.writestr("zed/sum_of_three.c", honest)

def tarred(name, hostile):
    with tarfile.open(f"{out}/{name}", "w:gz") as t:
        for student in ("ann", "zed"):
            info = tarfile.TarInfo(f"class/{student}/sum_of_three.c")
            info.size = len(honest)
            t.addfile(info, io.BytesIO(honest))
        hostile(t)

# Paths out of the folder the check unpacks in: far enough up to reach the test's own folder
# (TMPDIR/check-PID-XXXXXX/FOLDER/N), never beyond it, and absolute into it.
def paths_out(z):
    for up in range(1, 5):
        z.writestr("eve/" + "../" * (up + 1) + f"escaped{up}.c", honest)
    z.writestr(f"{outside}/escaped_absolute.c", honest)
    z.writestr(f"{tmp}/escaped_into_tmpdir.c", honest)
    z.writestr("eve\\..\\..\\escaped_backslash.c", honest)

def zip_links(z):
    z.writestr("eve/sum_of_three.c", stealing)
    link = zipfile.ZipInfo("eve/secret.h")
    link.create_system = 3
    link.external_attr = 0o120777 << 16
    z.writestr(link, f"{outside}/secret.h")

def tar_links(t):
    info = tarfile.TarInfo("class/eve/sum_of_three.c")
    info.size = len(stealing)
    t.addfile(info, io.BytesIO(stealing))
    for kind, name in ((tarfile.SYMTYPE, "secret.h"), (tarfile.LNKTYPE, "hello.h")):
        info = tarfile.TarInfo(f"class/eve/{name}")
        info.type = kind
        info.linkname = f"{outside}/secret.h"
        t.addfile(info)
    for kind, name in ((tarfile.FIFOTYPE, "fifo.c"), (tarfile.CHRTYPE, "zero.c")):
        info = tarfile.TarInfo(f"class/eve/{name}")
        info.type = kind
        info.devmajor, info.devminor = 1, 5
        t.addfile(info)

gibibyte = 1 << 30
def zip_bomb(z):
    with z.open("eve/sum_of_three.c", "w", force_zip64=True) as f:
        for _ in range(1024):
            f.write(bytes(1 << 20))

def tar_bomb(t):
    info = tarfile.TarInfo("class/eve/sum_of_three.c")
    info.size = gibibyte
    t.addfile(info, io.BufferedReader(zeros(gibibyte), 1 << 20))
    info = tarfile.TarInfo("class/zoe/sum_of_three.c")
    info.size = len(honest)
    t.addfile(info, io.BytesIO(honest))

def many(z):
    for k in range(20000):
        z.writestr(f"eve/f{k}.c", "int f;\n")

zipped("paths_out.zip", paths_out)
zipped("links.zip", zip_links)
tarred("links.tar.gz", tar_links)
zipped("bomb.zip", zip_bomb)
tarred("bomb.tar.gz", tar_bomb)
zipped("many.zip", many)
EOF
for bomb in bomb.zip bomb.tar.gz; do
    size=$(stat -c %s "$scratch/hostile/$bomb")
    ((size < 2 * 1024 * 1024)) || fail "$bomb is $size bytes, not about 1 MiB"
done

# Everything the test made but the check's TMPDIR and the reports, with sizes and times.
listing() {
    (cd "$scratch" && find . -path ./tmp -prune -o -path ./out -prune -o -printf '%p %s %T@\n' |
        sort)
}
measured=true
if with_address_sanitizer "$check"; then
    # Its resident set holds AddressSanitizer's shadow memory, which is not the check's.
    measured=false
fi
declare -A notes=(
    [paths_out.zip]='paths_out\.zip: eve/\.\./\.\./escaped1\.c is not unpacked: its path leads out of the archive$'
    [links.zip]='links\.zip: eve/secret\.h is not unpacked: it is a symbolic link$'
    [links.tar.gz]='links\.tar\.gz: class/eve/hello\.h is not unpacked: it is a hard link$'
    [bomb.zip]='bomb\.zip: eve/sum_of_three\.c is not unpacked: it is more than 16 MiB, the most'
    [bomb.tar.gz]='bomb\.tar\.gz: class/eve/sum_of_three\.c is not unpacked: it is more than 16 MiB'
    [many.zip]='many\.zip: 9990 more entries are not unpacked: their folder already holds 10000'
)
for archive in paths_out.zip links.zip links.tar.gz bomb.zip bomb.tar.gz many.zip; do
    before=$(listing)
    run "$archive" "$check" "$scratch/hostile/$archive" --no-sanitize --seed 1 --json "$scratch/out/$archive.json"
    report=$(cat "$scratch/out/$archive.txt")
    ((status <= 1)) || fail "$archive: exit status $status: $report"
    ((took <= 60)) || fail "$archive: the check took $took s"
    ! $measured || ((peak <= 400 * 1000)) || fail "$archive: the check took $peak KiB"
    echo "test_archives: $archive in $took s, $peak KiB"
    has "$report" "${notes[$archive]}"
    for honest in ann zed; do
        grep -qE "^$honest +1/1  \.  all pass$" <<<"$report" || fail "$archive: $honest is not checked"
    done
    [[ $archive != bomb.tar.gz ]] || grep -qE '^zoe +1/1  \.  all pass$' <<<"$report" ||
        fail "$archive: zoe, after the bomb, is not checked"
    [[ $before == "$(listing)" ]] || fail "$archive: files outside the check changed: $(diff <(echo "$before") <(listing))"
    escaped=$(find "$scratch" -name 'escaped*')
    [[ -z $escaped ]] || fail "$archive: unpacked outside: $escaped"
    ! grep -rqF "$secret" "$scratch/out/$archive.txt" "$scratch/out/$archive.json" ||
        fail "$archive: the secret is in the report"
    [[ -z $(ls -A "$TMPDIR") ]] || fail "$archive: left in TMPDIR: $(ls -A "$TMPDIR")"
done
has "$(cat "$scratch/out/links.tar.gz.txt")" 'class/eve/fifo\.c is not unpacked: it is a FIFO$'
has "$(cat "$scratch/out/links.tar.gz.txt")" 'class/eve/zero\.c is not unpacked: it is a device$'
# A file that is no archive, and a name that is neither a folder nor a file.
echo "no archive" >"$scratch/notes.txt"
status=0
said=$("$check" "$scratch/notes.txt" 2>&1) || status=$?
[[ $status -eq 2 && $said == "check: "*"/notes.txt: not a folder, nor an archive that can be read ("* ]] ||
    fail "a file that is no archive: exit status $status and: $said"

echo "test_archives: odd names, and a misnamed file without a roster"
odd=$scratch/odd
mkdir -p "$odd"/{lab,misnamed}
cp "$here/literal/sum_of_three.c" "$odd/lab/lab1.c"
cp "$here/literal/sum_of_three.c" "$odd/lab/my area.c"
cp "$here/literal/sum_of_three.c" "$odd/misnamed/Sum_Of_Three.c"
cp "$here/literal/name_echo.c" "$odd/misnamed/"
run odd "$check" "$odd" --no-sanitize --seed 1 --csv "$scratch/out/odd.csv"
report=$(cat "$scratch/out/odd.txt")
has "$report" "^lab1\.c is no program's source: name it after its program to have it checked$"
has "$report" "^my area\.c is no program's source: name it after its program to have it checked$"
has "$report" '^lab +0/0 +nothing checked$'
has "$report" '^misnamed +1/2  \.  N  1 misnamed$'
grep -qxE 'misnamed,,sum_of_three,misnamed,Sum_Of_Three\.c may be sum_of_three: .*' \
    "$scratch/out/odd.csv" || fail "no misnamed line in the CSV: $(cat "$scratch/out/odd.csv")"
! grep -qE '[0-9] missing' <<<"$report" || fail "odd names gave missing programs: $report"

echo "test_archives: a student who passes three programs gets a short report back"
mkdir -p "$scratch/three/amy"
cp "$here"/literal/{sum_of_three,name_echo,sign_of_number}.c "$scratch/three/amy/"
run three "$check" "$scratch/three" --no-sanitize --seed 1 --out "$scratch/out/three"
lines=$(wc -l <"$scratch/out/three/amy.txt")
((status == 0 && lines <= 12)) || fail "amy's report: status $status, $lines lines: $(cat "$scratch/out/three/amy.txt")"

echo "test_archives: a program stopped with its prompt still in its buffer"
mkdir -p "$scratch/stopped/ann"
printf '#include <stdio.h>\nint main(void) { printf("Enter first number: "); for (;;) {} }\n' \
    >"$scratch/stopped/ann/sum_of_three.c"
run stopped "$check" "$scratch/stopped/ann" --no-sanitize --seed 1
has "$(cat "$scratch/out/stopped.txt")" \
    '^  hint: nothing reached standard output before the program was stopped: what it had not yet'

((failures == 0)) || exit 1
echo "test_archives: all passed"
