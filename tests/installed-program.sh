#!/usr/bin/env bash
# The installed program: unpacks the Debian package into a scratch root and
# runs what it installed.
#
#   tests/installed-program.sh PACKAGE.deb [REFERENCE_KINLOFT_CLI]
#
# Checks the files the package must hold; runs the installed kinloft-cli on
# the installed sample (load, dump, descendants; with a reference kinloft-cli,
# for example the test build's, its output must be the same); starts the
# installed kinloft offscreen with the sample until its window is painted;
# validates the desktop entry and the AppStream metadata; shows both manual
# pages. Exit status 0 when everything holds.
set -euo pipefail
deb=$1
reference=${2:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

dpkg-deb -x "$deb" "$root"
for file in usr/bin/kinloft usr/bin/kinloft-cli \
    usr/share/man/man1/kinloft.1.gz usr/share/man/man1/kinloft-cli.1.gz \
    usr/share/applications/org.kinloft.Kinloft.desktop \
    usr/share/metainfo/org.kinloft.Kinloft.metainfo.xml \
    usr/share/mime/packages/kinloft-gedcom.xml \
    usr/share/icons/hicolor/scalable/apps/kinloft.svg \
    usr/share/icons/hicolor/16x16/apps/kinloft.png \
    usr/share/icons/hicolor/48x48/apps/kinloft.png \
    usr/share/icons/hicolor/256x256/apps/kinloft.png \
    usr/share/kinloft/sample.ged \
    usr/share/doc/kinloft/copyright usr/share/doc/kinloft/changelog.gz; do
    [ -s "$root/$file" ] || fail "the package has no $file"
done
grep -q "Alefbet" "$root/usr/share/doc/kinloft/copyright" ||
    fail "the copyright file does not give the font's licence"

cli=$root/usr/bin/kinloft-cli
sample=$root/usr/share/kinloft/sample.ged
"$cli" --version | grep -qx "kinloft-cli [0-9.]*" || fail "kinloft-cli --version"
for command in "load" "dump" "descendants"; do
    args=("$command" "$sample")
    if [ "$command" = descendants ]; then args+=(1); fi
    if ! out=$("$cli" "${args[@]}") || [ -z "$out" ]; then
        fail "kinloft-cli ${args[*]}"
        continue
    fi
    if [ -n "$reference" ] && [ "$out" != "$("$reference" "${args[@]}")" ]; then
        fail "kinloft-cli ${args[*]} differs from $reference"
    fi
done
"$cli" load "$sample" | grep -q "^lastIndividual=[1-9]" || fail "the sample holds no one"

shot=$root/first-paint.png
if ! QT_QPA_PLATFORM=offscreen timeout 120 "$root/usr/bin/kinloft" --screenshot "$shot" "$sample"; then
    fail "kinloft did not paint its window"
elif [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    fail "kinloft's picture of its window is not a PNG file"
fi
"$root/usr/bin/kinloft" --version | grep -qx "kinloft [0-9.]*" || fail "kinloft --version"

desktop-file-validate "$root/usr/share/applications/org.kinloft.Kinloft.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.kinloft.Kinloft.metainfo.xml" ||
    fail "appstreamcli validate"
for page in kinloft kinloft-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
        "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

if [ "$failures" -ne 0 ]; then
    echo "installed program: $failures failures" >&2
    exit 1
fi
echo "installed program: all checks passed"
