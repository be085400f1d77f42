#!/usr/bin/env bash
# Makes the Debian package of a build with cpack, in a scratch folder, and checks it: the files it
# installs under /usr (and no stand-in for the tool), its control fields, its copyright file, the
# program in it answering --version, its manual page, where the tool goes said alike in its description,
# manual page, metainfo and the README, and lintian with no error.
#
# Usage: package_check.sh <build folder>
# Needs dpkg-dev, lintian and man-db (scripts/install-deps).
set -uo pipefail

build=${1:?usage: package_check.sh <build folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-package.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'package_check: FAILED: %s\n' "$*"; failed=1; }

for tool in cpack dpkg-deb dpkg-shlibdeps lintian man lexgrog; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed (scripts/install-deps installs it)"; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { fail "no project version in $build/CMakeCache.txt"; exit 1; }
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -f $source_dir/LICENSE ]] || { fail "no LICENSE in the source folder '$source_dir'"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB failed"; exit 1; }
deb=$work/out/velmor-gui_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { fail "no $(basename "$deb") among: $(ls "$work/out")"; exit 1; }

# Each entry as "mode owner path[ -> target]", without sizes and dates.
dpkg-deb -c "$deb" | awk '{ $3 = $4 = $5 = ""; print }' | tr -s ' ' >"$work/list" ||
    { fail "dpkg-deb -c failed"; exit 1; }
has() { grep -qxF -- "$1" "$work/list" || fail "the package lacks: $1"; }
has '-rwxr-xr-x root/root ./usr/lib/velmor-gui/velmor-gui'
has '-rwxr-xr-x root/root ./usr/lib/velmor-gui/velmor-hold'
has '-rwxr-xr-x root/root ./usr/lib/velmor-gui/velmor-relay'
has '-rw-r--r-- root/root ./usr/lib/velmor-gui/velmor-shortname.exe'
has '-rw-r--r-- root/root ./usr/lib/velmor-gui/Credits.txt'
has 'lrwxrwxrwx root/root ./usr/bin/velmor-gui -> ../lib/velmor-gui/velmor-gui'
has '-rw-r--r-- root/root ./usr/share/applications/velmor-gui.desktop'
has '-rw-r--r-- root/root ./usr/share/mime/packages/velmor-gui.xml'
has '-rw-r--r-- root/root ./usr/share/metainfo/velmor-gui.metainfo.xml'
has '-rw-r--r-- root/root ./usr/share/man/man1/velmor-gui.1.gz'
has '-rw-r--r-- root/root ./usr/share/doc/velmor-gui/copyright'
has '-rw-r--r-- root/root ./usr/share/doc/velmor-gui/changelog.gz'
for size in 16 32 48 64 128 256; do
    has "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/velmor-gui.png"
done
grep -i 'velmor13f' "$work/list" && fail "the stand-in for the tool is in the package"
grep -v ' \./usr/' "$work/list" | grep -vx 'drwxr-xr-x root/root ./' && fail "entries outside /usr"
grep ' \./usr/local' "$work/list" && fail "entries under /usr/local"

dpkg-deb -f "$deb" >"$work/control"
field() { sed -n "s/^$1: //p" "$work/control"; }
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
for recommended in 'wine | wine64' x-terminal-emulator qt6-translations-l10n qt6-wayland 'fonts-noto-cjk | fonts-vlgothic'; do
    [[ ", $(field Recommends), " == *", $recommended, "* ]] || fail "Recommends lacks $recommended: '$(field Recommends)'"
done
# dpkg-shlibdeps has found Qt's libraries in the binaries.
[[ $(field Depends) == *libqt6widgets6* && $(field Depends) == *libc6* ]] || fail "Depends is '$(field Depends)'"
[[ -n $(field Section) && -n $(field Maintainer) && -n $(field Description) ]] || fail "a field is empty: $(cat "$work/control")"
[[ $(field Maintainer) == 'the VELMOR GUI authors <'*'>' ]] || fail "Maintainer is '$(field Maintainer)'"

# The packed program, stripped and through its link, still runs; --version wants no display.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/velmor-gui" --version 2>&1)
[[ $answer == "velmor-gui $version" ]] || fail "velmor-gui --version says: $answer"

# Debian's machine-readable format: the whole package under the project's licence, whose text is
# LICENSE's, as a paragraph's continuation lines (a blank before each, a lone dot for an empty one).
copyright=$work/root/usr/share/doc/velmor-gui/copyright
[[ $(head -n1 "$copyright") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] ||
    fail "the copyright file does not begin with its format: $(head -n1 "$copyright")"
stanza=$(awk '/^Files: \*$/ { found = 1 } found && /^$/ { exit } found' "$copyright")
grep -qx 'Copyright: 2026 the VELMOR GUI authors' <<<"$stanza" || fail "Files: * has no copyright of the VELMOR GUI authors: $stanza"
grep -qx 'License: Expat' <<<"$stanza" || fail "Files: * is not under the Expat licence: $stanza"
expected=$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | sed 's/^$/./; s/^/ /')
[[ $(sed -n '/^License: Expat$/,/^$/p' <<<"$stanza" | sed 1d) == "$expected" ]] ||
    fail "the copyright file's licence text is not LICENSE's: $(diff <(sed -n '/^ Permission/,$p' <<<"$stanza") <(echo "$expected"))"
changelog=$(zcat "$work/root/usr/share/doc/velmor-gui/changelog.gz")
grep -Ei 'seed [0-9a-f]+ maintainers|not stated|placeholder' "$copyright" - <<<"$changelog" && fail "the copyright file or the changelog names a placeholder"
grep -q -- '^ -- the VELMOR GUI authors <' <<<"$changelog" || fail "the changelog is not signed by the VELMOR GUI authors: $changelog"

page=$work/root/usr/share/man/man1/velmor-gui.1.gz
[[ $(lexgrog "$page" 2>&1) == *'velmor-gui - '* ]] || fail "lexgrog finds no NAME line: $(lexgrog "$page" 2>&1)"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page.txt")
[[ -z $warnings ]] || fail "man --warnings: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT 'EXIT STATUS' BUGS AUTHOR COPYRIGHT 'SEE ALSO'; do
    grep -qx "$section" "$work/page.txt" || fail "the manual page has no $section"
done
grep -q "velmor-gui $version" "$work/page.txt" || fail "the manual page does not give version $version"
th=$(zcat "$page" | grep '^\.TH' | sed -n 1p)
[[ $th =~ ^\.TH\ [^\ ]+\ 1\ \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\  ]] || fail "the manual page's .TH line has no date: $th"
# The tool is not in the package: the page says where it may go, the program's folder or the user's.
# The page names the user's folder as a reader types it, with its tilde.
# shellcheck disable=SC2088
for place in /usr/lib/velmor-gui/velmor13f.exe '~/.local/share/velmor-gui/velmor13f.exe'; do
    grep -qF -- "$place" "$work/page.txt" || fail "the manual page does not name $place"
done

# Where the tool goes, in the same words in the package's description, its manual page, its metainfo
# and the README, whatever their lines and markup.
where='put velmor13f.exe into /usr/lib/velmor-gui/ (as root) or, for one user, into ~/.local/share/velmor-gui/, where the program looks for it when its own folder has none'
flat() { tr -s ' \t\n' ' '; }
metainfo=$work/root/usr/share/metainfo/velmor-gui.metainfo.xml
while IFS='|' read -r what text; do
    [[ $text == *"$where"* ]] || fail "$what does not say where the tool goes as the others do: $where"
done <<TEXTS
the package's description|$(dpkg-deb -f "$deb" Description | sed '1d; s/^ \.$//' | flat)
the manual page|$(LC_ALL=C.UTF-8 MANWIDTH=80 man --nh --nj -l "$page" 2>/dev/null | flat)
the metainfo|$(flat <"$metainfo")
the README|$(sed 's/`//g' "$source_dir/README.md" | flat)
TEXTS
grep -qF "<release version=\"$version\" " "$metainfo" || fail "the metainfo has no release $version: $(grep '<release ' "$metainfo")"

lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian finds errors: $(grep -v '^running with root' "$work/lintian.log")"
grep '^[WI]:' "$work/lintian.log" | sed 's/^/package_check: lintian says: /'

((failed == 0)) && echo 'package_check: all checks passed'
exit $failed
