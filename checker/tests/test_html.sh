#!/usr/bin/env bash
# The class's web page (--html) as headless Chromium reads it: every student and program in the
# grid, each cell the verdict's letter and a link to that student's program, whose difference is
# the terminal's text; the key as the terminal's; nothing that a name, a program or a compiler
# printed turned into markup or script; a page per student when printed.
# Usage: test_html.sh CHECK_EXECUTABLE [SCREENSHOT.png]
# With SCREENSHOT, a screenshot of the page of a plain class is kept there too, its students
# those above but for the names made to be markup, and one who passes (docs/class-page.png is
# made so).
# Exits 77, for CTest to count the test as skipped, where chromium is not installed.
set -euo pipefail
check=$1
keep=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ ! -x /usr/bin/chromium ]]; then
    echo "test_html: skipped: /usr/bin/chromium is not installed (apt-get install chromium)"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home TMPDIR=$scratch/tmp LC_ALL=C.UTF-8
mkdir -p "$HOME" "$TMPDIR"

source "$here/lib.sh"

# A class with a letter of each kind that a few files can give, and names made to be markup.
class=$scratch/class
markup='<img src=x onerror=alert(1)>'
escape=$'esc\e[31m&amp;'
mkdir -p "$class"/{ann,bob,cid,dee,"$markup","$escape"}
cp "$here/fixture/"{sum_of_three.c,hello_greeting.c,hello.h} "$class/ann/"
cp "$here/literal/sum_of_three.c" "$class/bob/"
cp "$here/literal/sum_of_three.c" "$class/cid/Sum_Of_Three.c"
printf 'int main(void) { return <b>; }\n' >"$class/cid/hello_greeting.c"
printf '#include <stdio.h>\nint main(void) { int a; if (scanf("%%d", &a) == 1) *(volatile int *)0 = a; return 0; }\n' \
    >"$class/dee/sum_of_three.c"
sed 's|printf("Sum is%d\\n"|printf("</pre><script>throw new Error(\\"injected\\")</script>%d\\n"|' \
    "$here/fixture/sum_of_three.c" >"$class/$markup/sum_of_three.c"
grep -q '<script>' "$class/$markup/sum_of_three.c" || fail "the injecting program was not made"
cp "$here/fixture/"{hello_greeting.c,hello.h} "$class/$escape/"

echo "test_html: --html to a folder that is not there stops the check before it runs"
status=0
said=$("$check" "$class" --program sum_of_three --html "$scratch/none/page.html" 2>&1) || status=$?
[[ $status -eq 2 && $said == *"cannot be written"* && $said != *score* ]] ||
    fail "--html into a missing folder gave status $status and: $said"

echo "test_html: a class's page"
status=0
COLUMNS=100 "$check" "$class" --program sum_of_three,hello_greeting --jobs 4 \
    --html "$scratch/page.html" >"$scratch/terminal.txt" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "the check of the class gave status $status: $(cat "$scratch/terminal.txt")"
[[ -s $scratch/page.html ]] || fail "no page written"

# browse PAGE OPTION...: headless Chromium on the page, a file in $scratch, with its options.
browse() {
    local page=$1
    shift
    timeout --kill-after=5 60 chromium --headless --no-sandbox --disable-gpu \
        --user-data-dir="$scratch/profile" --no-first-run --hide-scrollbars "$@" \
        "file://$scratch/$page"
}
browse page.html --enable-logging=stderr --v=0 --dump-dom >"$scratch/dom.html" 2>"$scratch/console.txt" ||
    fail "chromium --dump-dom failed: $(tail -5 "$scratch/console.txt")"
if grep -E 'Uncaught|:CONSOLE' "$scratch/console.txt" >&2; then
    fail "the page wrote the lines above to the console"
fi
browse page.html --no-pdf-header-footer --print-to-pdf="$scratch/page.pdf" 2>/dev/null ||
    fail "chromium --print-to-pdf failed"
browse page.html --window-size=1000,1100 --screenshot="$scratch/page.png" 2>/dev/null ||
    fail "chromium --screenshot failed"
[[ $(head -c 8 "$scratch/page.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "the screenshot is no PNG"
if [[ -n $keep ]]; then
    plain=$scratch/plain
    mkdir -p "$plain/eve"
    cp -r "$class"/{ann,bob,cid,dee} "$plain/"
    cp "$here/literal/sum_of_three.c" "$here/fixture/"{hello_greeting.c,hello.h} "$plain/eve/"
    status=0
    COLUMNS=100 "$check" "$plain" --program sum_of_three,hello_greeting --jobs 4 \
        --html "$scratch/plain.html" >/dev/null 2>&1 || status=$?
    [[ $status -eq 1 ]] || fail "the check of the plain class gave status $status"
    browse plain.html --window-size=1000,1100 --screenshot="$keep" 2>/dev/null ||
        fail "chromium --screenshot of the plain class failed"
fi

python3 - "$scratch" "$markup" "$escape" <<'PYTHON' || fail "the page is not as the check's results"
import html.parser
import re
import sys

scratch, markup, escape = sys.argv[1:]
# Each student's letter per program, and the name as the terminal shows it.
expected = {
    "ann": {"sum_of_three": "W", "hello_greeting": "."},
    "bob": {"sum_of_three": ".", "hello_greeting": "-"},
    "cid": {"sum_of_three": "N", "hello_greeting": "X"},
    "dee": {"sum_of_three": "C", "hello_greeting": "-"},
    markup: {"sum_of_three": "W", "hello_greeting": "-"},
    "esc\\x1b[31m&amp;": {"sum_of_three": "-", "hello_greeting": "."},
}
wrong = []
terminal = open(f"{scratch}/terminal.txt", encoding="utf-8").read()
source = open(f"{scratch}/page.html", encoding="utf-8").read()
dom = open(f"{scratch}/dom.html", encoding="utf-8").read()


class Element:
    def __init__(self, tag, attributes, parent):
        self.tag, self.attributes, self.parent = tag, dict(attributes), parent
        self.children, self.text = [], ""

    def all(self):
        yield self
        for child in self.children:
            yield from child.all()

    def find(self, tag, cls=None):
        return [e for e in self.all() if e.tag == tag and
                (cls is None or cls in e.attributes.get("class", "").split())]

    def words(self):
        return self.text + "".join(child.words() for child in self.children)

    def ancestor(self, tag):
        e = self.parent
        while e is not None and e.tag != tag:
            e = e.parent
        return e


class Tree(html.parser.HTMLParser):
    empty = {"meta", "br", "img", "link", "input", "hr"}

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.root = self.at = Element("document", [], None)
        self.feed(text)

    def handle_starttag(self, tag, attributes):
        element = Element(tag, attributes, self.at)
        self.at.children.append(element)
        if tag not in self.empty:
            self.at = element

    def handle_endtag(self, tag):
        e = self.at
        while e is not None and e.tag != tag:
            e = e.parent
        if e is not None:
            self.at = e.parent

    def handle_data(self, data):
        # Text after a child goes to a text node of its own, in order.
        node = Element("#text", [], self.at)
        node.text = data
        self.at.children.append(node)


# Nothing on the page reaches beyond it or runs: the file as written, and the DOM as read.
for where, text in (("the file", source), ("the DOM", dom)):
    tree = Tree(text).root
    for e in tree.all():
        if e.tag in ("script", "img", "iframe", "object", "embed", "link", "base"):
            wrong.append(f"{where} has a <{e.tag}> element")
        for name, value in e.attributes.items():
            if name.startswith("on") or name in ("src", "srcset", "action"):
                wrong.append(f"{where} has {name}={value!r} on <{e.tag}>")
            if name == "href" and not value.startswith("#"):
                wrong.append(f"{where} links outside the page: {value!r}")
    if re.search(r"url\(|@import", "".join(s.words() for s in tree.find("style"))):
        wrong.append(f"{where}'s style fetches a file")

tree = Tree(dom).root
ids = {e.attributes["id"]: e for e in tree.all() if "id" in e.attributes}
grids = tree.find("table", "grid")
if len(grids) != 1:
    sys.exit(f"{len(grids)} grids on the page")
grid = grids[0]
programs = [th.words() for th in grid.find("th", "program")]
if sorted(programs) != sorted(["sum_of_three", "hello_greeting"]):
    wrong.append(f"the grid's programs are {programs}")
seen = set()
for row in grid.find("tbody")[0].find("tr"):
    name = row.find("th")[0].words()
    seen.add(name)
    cells = row.find("td", "mark")
    if name not in expected or len(cells) != len(programs):
        wrong.append(f"the grid has a row {name!r} of {len(cells)} cells")
        continue
    for program, cell in zip(programs, cells):
        letter = cell.words()
        if letter != expected[name][program]:
            wrong.append(f"{name}, {program}: {letter!r} in the grid, not {expected[name][program]!r}")
        links = cell.find("a")
        if not links:
            wrong.append(f"{name}, {program}: the cell is no link")
            continue
        target = ids.get(links[0].attributes["href"][1:])
        section = target.ancestor("section") if target else None
        if target is None or section is None:
            wrong.append(f"{name}, {program}: the cell links to nothing")
            continue
        if section.find("h2")[0].words() != name:
            wrong.append(f"{name}, {program}: the cell links to {section.find('h2')[0].words()!r}'s section")
        if not target.find("h3")[0].words().startswith(program + ":"):
            wrong.append(f"{name}, {program}: the cell links to {target.find('h3')[0].words()!r}")
if seen != set(expected):
    wrong.append(f"the grid's students are {sorted(seen)}, not {sorted(expected)}")
if len(tree.find("section", "student")) != len(expected):
    wrong.append(f"{len(tree.find('section', 'student'))} students' sections")

# The key has the terminal's letters and words.
key = " ".join(re.sub(r"\s+", " ", li.words()).strip() for li in tree.find("ul", "key")[0].find("li"))
printed = " ".join(line.strip() for line in terminal[terminal.index("key:") + 4:].splitlines()[:3])
marks = re.findall(r"(?:^|(?<=[,;] ))(\S) ([a-z ]+?)(?=[,;])", printed)
if len(marks) != 10:
    wrong.append(f"the terminal's key has {marks}")
for letter, words in marks:
    if f"{letter} {words}" not in key:
        wrong.append(f"the key lacks '{letter} {words}', which the terminal's has")

# Each difference is the terminal's text, as it printed it at 100 columns, whitespace shown.
pres = {e.ancestor("section").find("h2")[0].words() + " " + e.parent.find("h3")[0].words(): e.words()
        for e in tree.find("pre")}
for shown, text in pres.items():
    if text not in terminal:
        wrong.append(f"the difference of {shown} is not the terminal's:\n{text}")
for shown, wanted in ((f"{markup} sum_of_three: wrong output",
                       '</pre><script>throw·new·Error("injec'),
                      ("cid hello_greeting: does not compile", "<b>"),
                      ("ann sum_of_three: wrong output", "Sum·is6↵")):
    if wanted not in pres.get(shown, ""):
        wrong.append(f"the difference of {shown!r} does not show {wanted!r}: {sorted(pres)}")

# Printed, the grid and its key take a page, and each student's section one of its own.
pages = re.findall(rb"/Type\s*/Pages\b[^>]*?/Count\s+(\d+)", open(f"{scratch}/page.pdf", "rb").read())
if [int(n) for n in pages] != [1 + len(expected)]:
    wrong.append(f"printed, the page takes {pages} pages, not {1 + len(expected)}")

for line in wrong:
    print(line, file=sys.stderr)
sys.exit(1 if wrong else 0)
PYTHON

if ((failures > 0)); then
    echo "test_html: $failures failed" >&2
    exit 1
fi
echo "test_html: all passed"
