# What the check tool's shell tests share, sourced by each: a failure counted and said with the
# test's name, the test going on, and the checks that several of them make. Each test ends with
# ((failures == 0)) || exit 1.
test_name=$(basename "$0" .sh)
failures=0

# fail MESSAGE...: one failure, on standard error.
fail() {
    echo "$test_name: $*" >&2
    failures=$((failures + 1))
}

# has REPORT PATTERN: the report has a line matching the extended regular expression.
has() {
    grep -qE -- "$2" <<<"$1" || fail "no line matching '$2'"
}

# empty FOLDER: nothing is left in the folder.
empty() {
    [[ -z $(ls -A "$1") ]] || fail "left in $1: $(ls -A "$1" | head -5)"
}

# with_address_sanitizer EXECUTABLE: it is built with AddressSanitizer, whose shadow memory and
# freed blocks its resident set holds besides its own. (ldd's whole output is read first: a grep
# -q that stops at the first match would end ldd by SIGPIPE, which pipefail takes for a failure.)
with_address_sanitizer() {
    [[ $(ldd "$1") == *libasan* ]]
}
