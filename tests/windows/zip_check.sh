#!/usr/bin/env bash
# Checks the papers of the Windows zip: a README.txt for its users, with CRLF on every line and each
# title's underline as long as the title, and for each file it ships one line of README.txt that names
# the folders of licenses/ holding the texts that file's licences ask for; each text of licenses/ once,
# and each text of /usr/share/common-licenses that a Debian copyright file there names in
# licenses/common-licenses/, which the lines of that package's files name too; every text (a file
# without a NUL byte: licences, qt_attribution.json, LICENSE.md too) is named .txt, which Windows opens
# with a double click; Qt's notice names Qt's version, the Debian source package and version it was
# built from, and its configure options, each with its value on its line.
#
# Usage: zip_check.sh <velmor-gui-...-windows-x86_64.zip> <scripts/build-qt-windows> <Qt version>
set -uo pipefail

usage='usage: zip_check.sh <zip> <scripts/build-qt-windows> <Qt version>'
zip=$(realpath -- "${1:?$usage}")
build_qt=${2:?$usage}
qt_version=${3:?$usage}
failed=0
fail() { printf 'zip_check: FAILED: %s\n' "$*"; failed=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-zip.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT

(cd "$work" && cmake -E tar xf "$zip") || { fail "cannot unpack $zip"; exit 1; }
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
[[ -n $top && -f $top/velmor-gui.exe ]] || { fail "the zip has no folder with velmor-gui.exe"; exit 1; }
[[ -f $top/README.txt ]] || { fail "the zip has no README.txt"; exit 1; }
# The texts are written for Windows, with CRLF.
lf_only=$(grep -n -v $'\r$' "$top/README.txt" | cut -d: -f1 | paste -sd' ')
[[ -z $lf_only ]] || fail "README.txt has lines without CR: $lf_only"
[[ -z $(tail -c 1 "$top/README.txt") ]] || fail "README.txt's last line has no line end"
readme=$(tr -d '\r' <"$top/README.txt")
while IFS= read -r fault; do fail "README.txt: $fault"; done < <(awk '
    /^(=+|-+)$/ && length($0) != length(title) {
        printf "the underline on line %d is %d long, its title \"%s\" %d\n", NR, length($0), title, length(title)
    }
    { title = $0 }' <<<"$readme")

while IFS= read -r phrase; do
    grep -qF -- "$phrase" <<<"$readme" || fail "README.txt does not say: $phrase"
done <<'EOT'
velmor13f.exe is not part of VELMOR GUI
beside velmor-gui.exe
Unpack the folder anywhere
  [ T ] Verbesserste Neuplazierung der Dateien   the letter T
  [ S ] Auto Erkennung und Stream Fix            the letter S
  3 GB Image                                     starts it, closing with g
  1,4 GB Image                                   starts it, closing with f
EOT

# Every program, library, plugin, translation and text the zip ships has one line in README.txt,
# "  name: licenses\a, licenses\b", and each folder it names holds a licence text.
declare -A licences
while IFS= read -r line; do
    name=${line%%: licenses\\*}
    name=${name#  }
    [[ -z ${licences[$name]+named} ]] || fail "README.txt lists $name twice"
    [[ -e $top/${name//\\//} ]] || fail "README.txt lists $name, which the zip does not ship"
    licences[$name]=${line#*: }
done < <(grep -E '^  [^ ].*: licenses\\' <<<"$readme")
# The folders of licenses/ named for a file, one a line.
licence_of() { [[ -n ${licences[$1]:-} ]] && sed 's/^licenses\\//; s/, licenses\\/\n/g' <<<"${licences[$1]}"; }
while IFS= read -r file; do
    name=${file#"$top"/}
    windows_name=${name//\//\\}
    [[ -n ${licences[$windows_name]:-} ]] || { fail "README.txt names no licence of $windows_name"; continue; }
    while IFS= read -r folder; do
        [[ -n $(find "$top/licenses/$folder" -type f -size +0 2>/dev/null) ]] ||
            fail "licenses\\$folder, named for $windows_name, holds no licence text"
    done < <(licence_of "$windows_name")
done < <(find "$top" -path "$top/licenses" -prune -o -type f ! -name README.txt -print | sort)

# A text of any other name opens on Windows only through "Open with".
while IFS= read -r text; do
    [[ ${text,,} == *.txt ]] || fail "${text#"$top"/} is a text whose name does not end in .txt"
done < <(LC_ALL=C grep -rIl '' "$top" | sort)

# One copy of each text: a second one only makes the zip larger.
declare -A text_at
while read -r hash path; do
    path=${path#"$top"/}
    [[ -z ${text_at[$hash]:-} ]] || fail "$path is the same text as ${text_at[$hash]}: ship it once"
    text_at[$hash]=$path
done < <(find "$top/licenses" -type f -exec sha256sum -- {} + | sort -k 2)
# A Debian copyright file names its common licences by their path on Debian; each is in
# licenses/common-licenses (a link's name by a line that names its text there), and every file whose
# line names that package's folder names licenses\common-licenses too.
common=$top/licenses/common-licenses
declare -A refers_to_common
while IFS= read -r copyright; do
    package=${copyright#"$top"/licenses/}
    package=${package%/copyright.txt}
    while IFS= read -r text; do
        refers_to_common[$package]=yes
        name=${text##*/}
        if [[ ! -s $common/$name.txt ]]; then
            fail "licenses/$package/copyright.txt names $text, which licenses/common-licenses lacks"
        elif target=$(grep -oE '[A-Za-z0-9.+-]+\.txt in this folder' "$common/$name.txt"); then
            [[ -s $common/${target% in this folder} ]] ||
                fail "licenses/common-licenses/$name.txt leads to ${target% in this folder}, which is not there"
        fi
    done < <(tr -d '\r' <"$copyright" | grep -oE '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' | sort -u)
done < <(find "$top/licenses" -mindepth 2 -maxdepth 2 -name copyright.txt | sort)
for name in "${!licences[@]}"; do
    folders=$(licence_of "$name")
    for package in "${!refers_to_common[@]}"; do
        grep -qxF -- "$package" <<<"$folders" && ! grep -qxF common-licenses <<<"$folders" &&
            fail "README.txt names licenses\\$package for $name, but not licenses\\common-licenses"
    done
done

# The texts that each licence asks for, as the sources give them: a file and a line it holds.
runtime=$(licence_of libstdc++-6.dll)
runtime=${runtime%%$'\n'*}
pthread=$(licence_of libwinpthread-1.dll)
pthread=${pthread%%$'\n'*}
while IFS='|' read -r text phrase; do
    path=$top/licenses/$text
    if [[ ! -f $path ]]; then
        fail "the zip has no licenses/$text"
    elif ! grep -qF -- "$phrase" <<<"$(tr -d '\r' <"$path")"; then
        fail "licenses/$text does not hold: $phrase"
    fi
done <<EOT
velmor-gui/LICENSE.txt|Copyright (c) 2026 the VELMOR GUI authors
velmor-gui/LICENSE.txt|Permission is hereby granted, free of charge
Qt/LGPL-3.0-only.txt|GNU LESSER GENERAL PUBLIC LICENSE
Qt/GPL-3.0-only.txt|GNU GENERAL PUBLIC LICENSE
Qt/GPL-3.0-only.txt|Version 3, 29 June 2007
Qt/3rdparty/FreeType/FTL.TXT|The FreeType Project LICENSE
Qt/3rdparty/HarfBuzz/COPYING.txt|HarfBuzz is licensed under the so-called "Old MIT" license.
Qt/3rdparty/libpng/LICENSE.txt|PNG Reference Library License
Qt/3rdparty/zlib/LICENSE.txt|Jean-loup Gailly
Qt/3rdparty/PCRE2/LICENCE.txt|PCRE2 LICENCE
$runtime/copyright.txt|GCC RUNTIME LIBRARY EXCEPTION
$runtime/copyright.txt|Version 3.1, 31 March 2009
common-licenses/GPL-3.txt|GNU GENERAL PUBLIC LICENSE
$pthread/copyright.txt|Files: mingw-w64-libraries/winpthreads/*
EOT

# Qt's notice: what it is, which DLLs hold the libraries built into it, how it was built and where its
# source is. The options are the build script's own.
notice=$(tr -d '\r' <"$top/licenses/Qt/NOTICE.txt" 2>/dev/null) || fail "the zip has no licenses/Qt/NOTICE.txt"
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
while IFS= read -r phrase; do
    grep -qxF -- "$phrase" <<<"$notice" || fail "Qt's notice has no line: $phrase"
done <<EOT
Qt $qt_version
This Qt was built unmodified from Debian's source package qt6-base, version $debian_version
  apt-get source qt6-base=$debian_version
  Qt6Gui.dll: 3rdparty\\FreeType
  Qt6Gui.dll: 3rdparty\\HarfBuzz
  Qt6Gui.dll: 3rdparty\\libpng
  Qt6Core.dll: 3rdparty\\zlib
  Qt6Core.dll: 3rdparty\\PCRE2
EOT
options=$(bash "$build_qt" --configure-options) || fail "$build_qt --configure-options failed"
[[ -n $options ]] || fail "$build_qt gives no configure options"
while IFS= read -r option; do
    [[ $option == -* ]] || fail "$build_qt gives \"$option\" on a line of its own, apart from its option"
    grep -qxF -- "  $option" <<<"$notice" || fail "Qt's notice does not give the configure option $option"
done <<<"$options"

[[ $failed == 0 ]] && echo "zip_check: passed"
exit "$failed"
