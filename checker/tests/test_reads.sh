#!/usr/bin/env bash
# What the check tool reads of students' files, outside the sandbox and often as root: a file
# that a program leaves is read only as a regular file, and only so far; an executable, a source
# or a header only as a regular file of one name, within its limit; inside a class no link is
# followed. Each case: its verdict or note, the teacher's secrets never in the report, nothing
# outside changed, TMPDIR empty afterwards, and the check's memory bounded.
# Usage: test_reads.sh CHECK_EXECUTABLE
set -euo pipefail
check=$1
# The notes on the files not taken are read whole, each on one line.
export COLUMNS=200
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

source "$here/lib.sh"
# The teacher's side: a home with secrets, a folder for temporary files, and a folder of the
# teacher's own beside the class.
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/class" "$scratch/teachers"
secret="$scratch/home/secret"
echo "a secret of the teacher's" >"$secret"
echo "int main(void) { return 0; } /* the teacher's answer */" >"$scratch/home/answer.c"
chmod 600 "$secret" "$scratch/home/answer.c"
cp "$here/literal/sum_of_three.c" "$scratch/teachers/"
echo "/* the teacher's own sources */" >>"$scratch/teachers/sum_of_three.c"

# even_odd_text_files with its dialogue and its files right, which then puts something else in
# place of evenno.txt: what it puts there is the only line that differs from student to student.
hostile_even_odd() {
    mkdir -p "$scratch/class/$1"
    cat >"$scratch/class/$1/even_odd_text_files.c" <<EOF
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

int main(void)
{
    FILE *even = fopen("evenno.txt", "w");
    FILE *odd = fopen("oddno.txt", "w");
    fprintf(even, "Even Numbers:\n");
    fprintf(odd, "Odd Numbers: \n");
    printf("There is a total input of 20 numbers!\n");
    for (int i = 1; i <= 20; ++i) {
        int n;
        printf("\nEnter Number %d : ", i);
        if (scanf("%d", &n) != 1)
            return 1;
        fprintf(n % 2 == 0 ? even : odd, "%d ", n);
    }
    printf("Numbers Added Successfully\n");
    fclose(even);
    fclose(odd);
    unlink("evenno.txt");
    $2;
    return 0;
}
EOF
}
hostile_even_odd to_a_secret "symlink(\"$secret\", \"evenno.txt\")"
hostile_even_odd to_dev_zero 'symlink("/dev/zero", "evenno.txt")'
hostile_even_odd a_fifo 'mkfifo("evenno.txt", 0644)'
hostile_even_odd a_folder 'mkdir("evenno.txt", 0755)'
hostile_even_odd very_long 'truncate("oddno.txt", 60 << 20)'

# Sources and headers: a hundred sparse headers of 16 MiB beside a source that passes, a source
# over the limit of one, a source that is a hard link to the teacher's answer.
mkdir -p "$scratch/class/sparse" "$scratch/class/too_large" "$scratch/class/hard_link"
cp "$here/fixture/hello_greeting.c" "$here/fixture/hello.h" "$scratch/class/sparse/"
for i in $(seq -w 0 99); do
    truncate -s 16M "$scratch/class/sparse/junk$i.h"
done
truncate -s 17M "$scratch/class/too_large/sum_of_three.c"
ln "$scratch/home/answer.c" "$scratch/class/hard_link/sum_of_three.c"
# Another build whose executable is a link to the secret; a student folder that is a link to
# the teacher's folder; a folder whose name starts with a dot.
mkdir -p "$scratch/class/executable_link" "$scratch/class/.hidden"
ln -s "$secret" "$scratch/class/executable_link/hello_greeting"
ln -s "$scratch/teachers" "$scratch/class/linked"
cp "$here/fixture/sum_of_three.c" "$scratch/class/.hidden/"

listing() {
    (cd "$scratch" && find home class teachers -printf '%p %s %m %n %T@\n' | sort)
}
before=$(listing)

started=$SECONDS
status=0
report=$(HOME="$scratch/home" TMPDIR="$scratch/tmp" timeout 180 /usr/bin/time -f '%M' \
    -o "$scratch/peak" "$check" "$scratch/class" --no-sanitize \
    --program even_odd_text_files,hello_greeting,sum_of_three 2>&1) || status=$?
took=$((SECONDS - started))
printf '%s\n' "$report"
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"

# A file left in place of a program's is a failure of the row that says what it is.
for student in to_a_secret to_dev_zero; do
    has "$report" "^== $student ==$"
done
has "$report" '^  evenno\.txt is a link, not a file$'
has "$report" '^  evenno\.txt is a FIFO, not a file$'
has "$report" '^  evenno\.txt is a folder, not a file$'
# A long file is read only as far as the row needs.
has "$report" "^ +\(the file holds $((60 << 20)) bytes, of which the first [0-9]+ were read\)$"
# Each wrong output (W) on even_odd_text_files, the first of the three programs, within the
# rows' limits: none hangs.
wrong=$(grep -cE '^(to_a_secret|to_dev_zero|a_fifo|a_folder|very_long) +0/3  W  -  -  ' <<<"$report" || true)
((wrong == 5)) || fail "$wrong of the 5 hostile even_odd_text_files are wrong output"

# Sources: the hundred headers named, not copied; the source that passes passes.
has "$report" '^sparse +1/3  -  \.  -  2 missing$'
junk=$(grep -cE "^$scratch/class/sparse/junk[0-9]{2}\.h is 16 MiB, more than is left of the 16 MiB that the sources may take in all: it is not taken$" <<<"$report" || true)
((junk == 100)) || fail "$junk of the 100 sparse headers named as left out"
has "$report" "^  $scratch/class/too_large/sum_of_three\.c is 17 MiB, over the limit of 16 MiB for a source: it is not taken$"
has "$report" "^  $scratch/class/hard_link/sum_of_three\.c is a hard link, one of 2 names of a file: it is not taken$"
has "$report" "^  $scratch/class/executable_link/hello_greeting is a link, not a file: it is not taken$"

# Folders of the class that are not students.
has "$report" "^$scratch/class/linked is not checked: a link to a folder, not followed$"
has "$report" "^$scratch/class/\.hidden is not checked: its name starts with a dot$"
grep -qE '^(linked|\.hidden) ' <<<"$report" && fail "a folder that is not a student was checked"

# Nothing of the teacher's reaches the report, nor the check's own temporary paths.
grep -q "a secret of the teacher\|the teacher's answer\|the teacher's own" <<<"$report" &&
    fail "the report shows the teacher's files"
grep -q "$scratch/tmp" <<<"$report" && fail "the report names a temporary copy"

peak=$(tail -n 1 "$scratch/peak")
((peak < 300 * 1024)) || fail "the check's peak memory was $((peak / 1024)) MB"
((took <= 90)) || fail "the check took $took s"
after=$(listing)
if [[ $before != "$after" ]]; then
    fail "files outside the check changed:"
    diff <(echo "$before") <(echo "$after") >&2 || true
fi
empty "$scratch/tmp"

# A folder that the teacher names directly may itself be a link.
ln -s "$scratch/teachers" "$scratch/named"
status=0
direct=$(HOME="$scratch/home" TMPDIR="$scratch/tmp" "$check" "$scratch/named" --no-sanitize \
    --program sum_of_three 2>&1) || status=$?
[[ $status -eq 0 ]] || fail "a folder named through a link: exit status $status, expected 0"
has "$direct" '^sum_of_three +passes '
empty "$scratch/tmp"

((failures == 0)) || exit 1
echo "test_reads: passed in $took s, peak memory $((peak / 1024)) MB"
