#!/usr/bin/env bash
# The Windows zip against the feature-equal minimal deployment, both zipped alike; prints
#   ratio zip/minimal = X.XXX (goal within 1.01x): ok|over goal
# and the two sizes in bytes. The minimal deployment is the least that a folder must hold to do all that
# the zip's folder does, made of the zip's own files:
# - the programs velmor-gui.exe and velmor-hold.exe, and what Qt loads for their features:
#   platforms\qwindows.dll (Qt starts with none less), styles\qwindowsvistastyle.dll (the system's look)
#   and translations\qtbase_de.qm (Qt's dialogs in German); Credits.txt and README.txt;
# - each DLL that these import, and those import in turn, that the zip holds (read with mingw's
#   objdump -p; the others are Windows' own);
# - velmor-hold.exe as its objects in the Windows build, linked as its link command there links them but
#   never statically, and stripped as the zip's programs are: the runtime it needs is in the DLLs already;
# - each text of licenses\ once, by its bytes (a second copy under another name counts nothing).
# Both are zipped by libarchive, the zip's own compressor at its level: CPack made the zip, cmake -E tar
# makes the minimal one.
#
# Inputs: the zip (by default the one in $WINDOWS_BUILD_DIR, else build-windows/), the Windows build it
# lies in (CPack writes it there; Ninja's link command of velmor-hold.exe and its objects), and from
# Debian's mingw-w64 the objdump and strip that the build uses.
# Exits 0 when measured, over goal or not; 1 when something to measure is missing.
#
# Usage: zip_ratio.sh [ZIP]
set -euo pipefail
cd "$(dirname "$0")/.."
zip=${1:-$(find "${WINDOWS_BUILD_DIR:-build-windows}" -maxdepth 1 -name 'velmor-gui-*-windows-x86_64.zip' 2>/dev/null |
           sort | tail -n 1)}
[[ -f $zip ]] || { echo "zip_ratio: no zip: run scripts/build-windows, or give its path" >&2; exit 1; }
zip=$(realpath -- "$zip")
build=$(dirname -- "$zip")
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip
for tool in "$objdump" "$strip" ninja; do
    command -v "$tool" >/dev/null || { echo "zip_ratio: $tool is missing: run scripts/install-deps windows" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-zip-ratio.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

mkdir "$work/zip" "$work/minimal"
(cd "$work/zip" && cmake -E tar xf "$zip")
top=$(cd "$work/zip" && echo */)
top=${top%/}
[[ -f $work/zip/$top/velmor-gui.exe ]] || { echo "zip_ratio: $zip has no folder with velmor-gui.exe" >&2; exit 1; }
from=$work/zip/$top
to=$work/minimal/$top

take() { # take PATH: the zip's file at PATH, relative to its folder, into the minimal one
    mkdir -p -- "$(dirname -- "$to/$1")"
    cp -- "$from/$1" "$to/$1"
}

# velmor-hold.exe linked as the build links it, with the runtime from the DLLs.
link=$(ninja -C "$build" -t commands bin/velmor-hold.exe | tail -n 1)
[[ $link == *" -o bin/velmor-hold.exe "* ]] ||
    { echo "zip_ratio: $build has no link command of velmor-hold.exe" >&2; exit 1; }
link=${link/ -o bin\/velmor-hold.exe / -o $(printf '%q' "$work/velmor-hold.exe") }
link=$(sed -E 's/ -static(-libgcc|-libstdc\+\+)?( |$)/ /g; s/ -Wl,--out-implib,[^ ]*//' <<<"$link")
(cd "$build" && bash -c "$link")
"$strip" --strip-unneeded "$work/velmor-hold.exe"

# The DLLs of the zip's folder by their names in lower case, as Windows finds them.
declare -A dll_of
while IFS= read -r dll; do
    name=${dll##*/}
    dll_of[${name,,}]=$dll
done < <(cd "$from" && find . -maxdepth 1 -type f -iname '*.dll' -printf '%P\n')

declare -A taken
pending=(velmor-gui.exe platforms/qwindows.dll styles/qwindowsvistastyle.dll)
mkdir -p "$to"
cp -- "$work/velmor-hold.exe" "$to/velmor-hold.exe"
taken[velmor-hold.exe]=yes
while IFS= read -r dll; do
    pending+=("${dll_of[${dll,,}]:-}")
done < <("$objdump" -p "$to/velmor-hold.exe" | sed -n 's/^\tDLL Name: //p')
while ((${#pending[@]})); do
    file=${pending[-1]}
    unset 'pending[-1]'
    [[ -n $file && -z ${taken[$file]:-} ]] || continue
    [[ -f $from/$file ]] || { echo "zip_ratio: the zip has no $file" >&2; exit 1; }
    taken[$file]=yes
    take "$file"
    while IFS= read -r dll; do
        pending+=("${dll_of[${dll,,}]:-}")
    done < <("$objdump" -p "$from/$file" | sed -n 's/^\tDLL Name: //p')
done
for file in translations/qtbase_de.qm Credits.txt README.txt; do
    take "$file"
done
declare -A text_seen
while read -r hash file; do
    [[ -z ${text_seen[$hash]:-} ]] || continue
    text_seen[$hash]=yes
    take "$file"
done < <(cd "$from" && find licenses -type f -exec sha256sum -- {} + | sort -k 2)

# As CPack writes it: an entry for each folder inside the top one, none for the top one.
(cd "$work/minimal" && find "$top" -mindepth 1 -maxdepth 1 | sort >"$work/entries" &&
    cmake -E tar cf "$work/minimal.zip" --format=zip --files-from="$work/entries")
zip_size=$(stat -c %s -- "$zip")
minimal_size=$(stat -c %s -- "$work/minimal.zip")
verdict="over goal"
((zip_size * 100 <= minimal_size * 101)) && verdict=ok
awk -v a="$zip_size" -v b="$minimal_size" -v v="$verdict" \
    'BEGIN { printf "ratio zip/minimal = %.3f (goal within 1.01x): %s\n", a / b, v }'
echo "  zip $zip_size bytes: $zip"
echo "  minimal $minimal_size bytes: the same programs (velmor-hold.exe with the runtime from its DLLs), plugins," \
     "texts and the DLLs they import, each licence text once"
