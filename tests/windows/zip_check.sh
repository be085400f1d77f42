#!/usr/bin/env bash
# Checks the papers of the Windows zip: a README.txt for its users, and for each file it ships a folder
# of licenses/ that README.txt names and that holds the texts that file's licence asks for; Qt's notice
# names Qt's version, the Debian source package and version it was built from, and its configure options.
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
readme=$(tr -d '\r' <"$top/README.txt")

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

# Every program, library, plugin, translation and text the zip ships has its line in README.txt, and
# the folder that line names holds a licence text.
licence_of() { sed -n "s/^  ${1//\\/\\\\}: licenses\\\\\\(.*\\)$/\\1/p" <<<"$readme" | head -n1; }
while IFS= read -r file; do
    name=${file#"$top"/}
    windows_name=${name//\//\\}
    folder=$(licence_of "$windows_name")
    if [[ -z $folder ]]; then
        fail "README.txt names no licence of $windows_name"
    elif [[ -z $(find "$top/licenses/$folder" -type f -size +0 2>/dev/null) ]]; then
        fail "licenses\\$folder, named for $windows_name, holds no licence text"
    fi
done < <(find "$top" -path "$top/licenses" -prune -o -type f ! -name README.txt -print | sort)

# The texts that each licence asks for, as the sources give them: a file and a line it holds.
runtime=$(licence_of libstdc++-6.dll)
pthread=$(licence_of libwinpthread-1.dll)
while IFS='|' read -r text phrase; do
    path=$top/licenses/$text
    if [[ ! -f $path ]]; then
        fail "the zip has no licenses/$text"
    # Not grep -q: it would end at the phrase, and tr, writing on into the closed pipe, fail the pipeline.
    elif ! tr -d '\r' <"$path" | grep -F -- "$phrase" >/dev/null; then
        fail "licenses/$text does not hold: $phrase"
    fi
done <<EOT
velmor-gui/LICENSE.txt|Copyright (c) 2026 the VELMOR GUI authors
velmor-gui/LICENSE.txt|Permission is hereby granted, free of charge
Qt/LGPL-3.0-only.txt|GNU LESSER GENERAL PUBLIC LICENSE
Qt/GPL-3.0-only.txt|GNU GENERAL PUBLIC LICENSE
Qt/GPL-3.0-only.txt|Version 3, 29 June 2007
Qt/3rdparty/FreeType/FTL.TXT|The FreeType Project LICENSE
Qt/3rdparty/HarfBuzz/COPYING|HarfBuzz is licensed under the so-called "Old MIT" license.
Qt/3rdparty/libpng/LICENSE|PNG Reference Library License
Qt/3rdparty/zlib/LICENSE|Jean-loup Gailly
Qt/3rdparty/PCRE2/LICENCE|PCRE2 LICENCE
$runtime/copyright.txt|GCC RUNTIME LIBRARY EXCEPTION
$runtime/copyright.txt|Version 3.1, 31 March 2009
$runtime/GPL-3.txt|GNU GENERAL PUBLIC LICENSE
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
    grep -qxF -- "  $option" <<<"$notice" || fail "Qt's notice does not give the configure option $option"
done <<<"$options"

[[ $failed == 0 ]] && echo "zip_check: passed"
exit "$failed"
