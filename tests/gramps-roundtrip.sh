#!/bin/bash
# Round trip through a peer program: a file Kinloft wrote is imported into a
# fresh Gramps family tree from the command line, exported from Gramps as
# GEDCOM again, and loaded back into Kinloft. The people, families, names,
# aliases, dates, places, addresses, phones and notes of the two loads are
# compared field by field (kinloft-cli dump), and what differs is printed.
#
#   tests/gramps-roundtrip.sh [KINLOFT_CLI] [FILE]
#
# KINLOFT_CLI defaults to build/kinloft-cli, FILE to data/sample.ged. Skips
# with exit status 0 when Gramps is not installed. Exit status 1 when a field
# other than the phones (which Gramps does not read where Kinloft writes
# them) differs.
set -u
if ! command -v gramps >/dev/null 2>&1; then
    echo "gramps-roundtrip: skipped, Gramps is not installed (Debian: apt-get install gramps)"
    exit 0
fi
here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build/kinloft-cli}
input=${2:-$here/data/sample.ged}

if [ ! -x "$cli" ]; then
    echo "gramps-roundtrip: no kinloft-cli at $cli (build first, or name it)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Gramps keeps its trees and settings under GRAMPSHOME; a fresh one each run.
export HOME=$work/home GRAMPSHOME=$work/home
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

"$cli" save "$input" "$work/kinloft.ged" || exit 2
if ! gramps -y -C RoundTrip -i "$work/kinloft.ged" -e "$work/gramps.ged" \
        >"$work/gramps.log" 2>&1 || [ ! -s "$work/gramps.ged" ]; then
    echo "gramps-roundtrip: Gramps failed:" >&2
    cat "$work/gramps.log" >&2
    exit 2
fi

echo "== What Gramps did not import (its own report)"
tr -d '\r' <"$work/gramps.log" | grep -oE '(Line ignored|Tag recognized)[^L]*Line +[0-9]+: .*' \
    | sed -E 's/ {2,}/ /g; s/^/  /' | sort -u

echo "== What Kinloft did not keep of the Gramps file (loadreport)"
"$cli" loadreport "$work/gramps.ged" | sed 's/^/  /'

echo "== Link check of the Gramps file (check)"
"$cli" check "$work/gramps.ged" | sed 's/^/  /'

# The fields compared, from the dump; header fields and options are not.
fields='forenames|surname|sex|birthDate|birthPlace|birthSource|deathDate|deathPlace|deathSource|burialPlace|occupation|address|phone|alias|foreignName|treeNote|hiddenNote|parentFamily|spouseFamilies|husband|wife|children|marriageDate|marriagePlace|marriageSource|familyNotes'
# Gramps writes month names in capitals; a date compares in any letter case.
dumpOf() {
    "$cli" dump "$1" | grep -E "^[IF][0-9]+\.($fields)=" |
        awk -F= '/Date=/ { $0 = $1 "=" toupper(substr($0, length($1) + 2)) } { print }' | sort
}
dumpOf "$work/kinloft.ged" >"$work/before.txt"
dumpOf "$work/gramps.ged" >"$work/after.txt"

people() { grep -cE '^I[0-9]+\.sex=' "$1"; }
families() { grep -oE '^F[0-9]+\.' "$1" | sort -u | wc -l; }
echo "== Counts: before $(people "$work/before.txt") people, $(families "$work/before.txt") families;" \
    "after $(people "$work/after.txt") people, $(families "$work/after.txt") families"

echo "== Fields that differ (- Kinloft's file, + after Gramps)"
diff "$work/before.txt" "$work/after.txt" | grep -E '^[<>]' | sed 's/^</  -/; s/^>/  +/'
same=$(comm -12 "$work/before.txt" "$work/after.txt" | wc -l)
total=$(wc -l <"$work/before.txt")
echo "== $same of $total fields came back unchanged"

# Phones are known not to come back, and Gramps notes on the person each
# line it did not import, which comes back in the hidden note; anything
# else that differs is a finding.
withoutPhones() {
    grep -v '\.phone=' "$1" | sed -E 's/ ?Records not imported into INDI .*$//; /\.hiddenNote=$/d'
}
if diff <(withoutPhones "$work/before.txt") <(withoutPhones "$work/after.txt") >/dev/null; then
    echo "== Everything but the phones came back"
    exit 0
fi
echo "== More than the phones differs"
exit 1
