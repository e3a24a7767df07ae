#!/bin/bash
# Round trips through a peer program. FILE is loaded and saved by Kinloft,
# then taken through Gramps twice:
#   1. Kinloft's own file: imported into a fresh Gramps family tree from the
#      command line, exported from Gramps as GEDCOM, loaded back into Kinloft;
#   2. the export for other programs (kinloft-cli export) the same way.
# For each, Gramps' own import report (its warnings) is printed, then the
# people, families, names, aliases, dates, places, sources, addresses,
# phones and notes of the two loads are compared field by field (kinloft-cli
# dump; dates compared as dates: both sides through the date normaliser),
# and what differs is printed with the counts.
#
#   tests/gramps-roundtrip.sh [KINLOFT_CLI] [FILE]
#
# KINLOFT_CLI defaults to build/kinloft-cli, FILE to data/sample.ged. Skips
# with exit status 0 when Gramps is not installed. Exit status 1 when a field
# other than the phones differs after the first trip (Gramps does not read
# phones where Kinloft's own file has them), or when Gramps warns about the
# export or a field differs after the second.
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
"$cli" export "$work/kinloft.ged" "$work/export.ged" || exit 2

# The fields compared, from the dump; header fields and options are not.
fields='forenames|surname|sex|birthDate|birthPlace|birthSource|deathDate|deathPlace|deathSource|burialPlace|occupation|address|phone|alias|foreignName|treeNote|hiddenNote|parentFamily|spouseFamilies|husband|wife|children|marriageDate|marriagePlace|marriageSource|familyNotes'
# One "name=value" line per field, sorted; every date value replaced by what
# the date normaliser makes of it, so "c 1900" and "ABT 1900" are one date.
dumpOf() {
    "$cli" dump "$1" | grep -E "^[IF][0-9]+\.($fields)=" >"$work/dump.txt"
    grep -E '^[^=]*Date=' "$work/dump.txt" | sed 's/^[^=]*=//' | "$cli" dates >"$work/dates.txt"
    awk -v dates="$work/dates.txt" \
        '/^[^=]*Date=/ { getline d < dates; print substr($0, 1, index($0, "=")) d; next } { print }' \
        "$work/dump.txt" | sort
}
people() { grep -cE '^I[0-9]+\.sex=' "$1"; }
families() { grep -oE '^F[0-9]+\.' "$1" | sort -u | wc -l; }

dumpOf "$work/kinloft.ged" >"$work/before.txt"

# Takes $1 through Gramps into $2 and prints Gramps' import report; the
# number of its warnings is left in $warnings.
throughGramps() {
    if ! gramps -y -C "RoundTrip$3" -i "$1" -e "$2" >"$work/gramps.log" 2>&1 || [ ! -s "$2" ]; then
        echo "gramps-roundtrip: Gramps failed:" >&2
        cat "$work/gramps.log" >&2
        exit 2
    fi
    echo "== Gramps' import report: $(tr -d '\r' <"$work/gramps.log" |
        grep -oE 'GEDCOM import report: [^L]*detected' | sed 's/GEDCOM import report: //')"
    tr -d '\r' <"$work/gramps.log" | grep -oE '(Line ignored|Tag recognized|Warning)[^L]*Line +[0-9]+: .*' \
        | sed -E 's/ {2,}/ /g; s/^/  /' | sort -u >"$work/warnings.txt"
    cat "$work/warnings.txt"
    warnings=$(wc -l <"$work/warnings.txt")
}

# Prints what differs between the fields before and those read from $1;
# the number of fields that differ, phones apart, is left in $changed.
compareWith() {
    dumpOf "$1" >"$work/after.txt"
    echo "== What Kinloft did not keep of the Gramps file (loadreport)"
    "$cli" loadreport "$1" | sed 's/^/  /'
    echo "== Link check of the Gramps file (check)"
    "$cli" check "$1" | sed 's/^/  /'
    echo "== Counts: before $(people "$work/before.txt") people, $(families "$work/before.txt") families;" \
        "after $(people "$work/after.txt") people, $(families "$work/after.txt") families"
    echo "== Fields that differ (- Kinloft's file, + after Gramps)"
    diff "$work/before.txt" "$work/after.txt" | grep -E '^[<>]' | sed 's/^</  -/; s/^>/  +/'
    local same total
    same=$(comm -12 "$work/before.txt" "$work/after.txt" | wc -l)
    total=$(wc -l <"$work/before.txt")
    echo "== $same of $total fields came back unchanged"
    # Gramps notes on the person each line it did not import, which comes
    # back in the hidden note.
    withoutPhones() {
        grep -v '\.phone=' "$1" | sed -E 's/ ?Records not imported into INDI .*$//; /\.hiddenNote=$/d'
    }
    changed=$(diff <(withoutPhones "$work/before.txt") <(withoutPhones "$work/after.txt") |
        grep -E '^[<>]' | sed -E 's/^[<>] ([^=]*)=.*/\1/' | sort -u | wc -l)
}

echo "######## 1. Kinloft's own file through Gramps"
throughGramps "$work/kinloft.ged" "$work/gramps.ged" 1
compareWith "$work/gramps.ged"
ownChanged=$changed

echo "######## 2. The export for other programs through Gramps"
throughGramps "$work/export.ged" "$work/gramps-export.ged" 2
exportWarnings=$warnings
compareWith "$work/gramps-export.ged"
exportChanged=$changed
exportPhones=$(diff <(grep '\.phone=' "$work/before.txt") <(grep '\.phone=' "$work/after.txt") |
    grep -E '^[<>]' | sed -E 's/^[<>] ([^=]*)=.*/\1/' | sort -u | wc -l)

echo "######## Summary: own file $ownChanged fields lost or changed (phones apart);" \
    "export $exportWarnings Gramps warnings, $((exportChanged + exportPhones)) fields lost or changed"
[ "$ownChanged" -eq 0 ] && [ "$exportWarnings" -eq 0 ] && [ "$((exportChanged + exportPhones))" -eq 0 ]
