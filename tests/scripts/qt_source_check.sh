#!/usr/bin/env bash
# Checks that scripts/build-qt-windows fetches Debian's qt6-base source package into a scratch cache with
# a real apt and Debian's archive, through an apt configuration of the cache's own: every file the .dsc
# names is there, and nothing under /etc/apt has changed (its listing and checksums before and after).
#
# Usage: qt_source_check.sh <source folder>
# Needs qt6-base-dev, whose version is fetched, and Debian's archive.
set -uo pipefail

source=${1:?usage: qt_source_check.sh <source folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-qt-source.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'qt_source_check: FAILED: %s\n' "$*"; failed=1; }

snapshot() {
    (cd /etc/apt && find . -printf '%y %m %u:%g %p -> %l\n' | sort && find . -type f -exec sha256sum {} + 2>&1 | sort -k2)
}
snapshot >"$work/before"
# The stand-in for Qt's build is never started: only the source is fetched.
dsc=$(VELMOR_QT_CACHE=$work/cache VELMOR_QT_BUILD=false bash "$source/scripts/build-qt-windows" --fetch-source \
          2>"$work/err" | tail -n 1)
[[ -f $dsc ]] || fail "no .dsc fetched ($dsc): $(cat "$work/err")"
if [[ -f $dsc ]]; then
    [[ $dsc == "$work/cache/"* ]] || fail "the source lands outside the cache: $dsc"
    # The Files: field of the .dsc: " md5 size name" lines.
    while read -r _ size name; do
        [[ $(stat -c %s "${dsc%/*}/$name" 2>/dev/null) == "$size" ]] || fail "$name is not fetched whole"
    done < <(sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$dsc")
fi
snapshot >"$work/after"
diff "$work/before" "$work/after" >"$work/changes" || fail "/etc/apt changed: $(cat "$work/changes")"
exit $failed
