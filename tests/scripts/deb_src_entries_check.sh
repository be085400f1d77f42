#!/usr/bin/env bash
# Checks scripts/deb-src-entries on a one-line and a deb822 source file (fixtures/): apt reads what it
# makes, and it holds a deb-src entry for each deb entry of Debian 12 with its suites, components and
# keyring, and none for other releases, other archives' suites, disabled entries or deb-src entries.
#
# Usage: deb_src_entries_check.sh <source folder>
set -uo pipefail

source=${1:?usage: deb_src_entries_check.sh <source folder>}
fixtures=$source/tests/scripts/fixtures
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-deb-src.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'deb_src_entries_check: FAILED: %s\n' "$*"; failed=1; }

mkdir "$work/parts" "$work/lists"
entries=$work/parts/deb-src.sources
bash "$source/scripts/deb-src-entries" bookworm "$fixtures/debian.list" "$fixtures/debian.sources" \
    "$fixtures/no-such-file.list" >"$entries" 2>"$work/errors" || fail "it failed: $(cat "$work/errors")"

targets=$(apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/parts" \
                  -o Dir::State::Lists="$work/lists" indextargets --no-release-info \
                  --format '$(TARGET_OF) $(SITE) $(RELEASE) $(COMPONENT)' 2>"$work/apt-errors" | sort -u)
grep -v '^W: Target .* is configured multiple times' "$work/apt-errors" >"$work/apt-complaints"
[[ -s $work/apt-complaints ]] && fail "apt does not take the entries: $(cat "$work/apt-complaints")"
expected="deb-src http://deb.debian.org/debian bookworm contrib
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://mirror.example.org/debian bookworm main
deb-src http://mirror.example.org/debian bookworm non-free-firmware
deb-src http://security.debian.org/debian-security bookworm-security main"
[[ $targets == "$expected" ]] || fail "apt reads these source indexes from them:
$targets
instead of:
$expected"
grep -qx 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' <<<"$(grep -A4 '^URIs: http://security.debian.org' "$entries")" ||
    fail "the keyring of a one-line entry's options is lost: $(cat "$entries")"

bash "$source/scripts/deb-src-entries" "" "$fixtures/debian.list" >/dev/null 2>&1 &&
    fail "it takes an empty codename, which would match every suite"
exit $failed
