#!/usr/bin/env bash
# Checks the resources of a Windows program file (velmor-gui.exe, velmor-hold.exe): its icon, one version
# resource that carries the project's version, says what the file is and names it as it is named, and one
# manifest (a second, such as a toolchain's default, would be a conflict) that Windows can read and that
# asks for what the program needs, in the namespaces Windows looks in.
#
# Usage: resources_check.sh <program file> <project version> <its FileDescription>
# Needs wrestool (icoutils) and xmllint (libxml2-utils).
set -uo pipefail

usage='usage: resources_check.sh <program file> <project version> <its FileDescription>'
exe=${1:?$usage}
version=${2:?$usage}
description=${3:?$usage}
name=$(basename -- "$exe" .exe)
failed=0
fail() { printf 'resources_check: FAILED: %s\n' "$*"; failed=1; }
for tool in wrestool xmllint iconv od; do
    command -v "$tool" >/dev/null || { fail "$tool is missing: run scripts/install-deps windows"; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-resources.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT

list=$(wrestool -l "$exe") || { fail "wrestool cannot read $exe"; exit 1; }
count() { grep -c -- "^--type=$1 " <<<"$list"; }
[[ $(count 14) == 1 ]] || fail "not one icon group"
[[ $(count 16) == 1 ]] || fail "not one version resource"
[[ $(count 24) == 1 ]] || fail "not one manifest"
grep -q -- "^--type=24 --name=1 " <<<"$list" || fail "no manifest of id 1"
[[ $failed == 0 ]] || { printf '%s\n' "$exe holds:" "$list"; exit 1; }

# The version resource: VS_FIXEDFILEINFO (after its signature, the file version and the product version
# as little-endian words minor, major, tweak, patch), then the texts in UTF-16.
wrestool -x --raw --type=16 "$exe" >"$work/version.res" || fail "cannot extract the version resource"
IFS=. read -r major minor patch tweak <<<"$version"
expected="${minor:-0} ${major:-0} ${tweak:-0} ${patch:-0}"
at=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$work/version.res" | sed -n 1p | cut -d: -f1)
if [[ -z $at ]]; then
    fail "the version resource has no fixed part"
else
    read -r -a words < <(od -An -tu2 -v -j $((at + 8)) -N16 "$work/version.res" | tr -s ' \n' ' ')
    [[ ${words[*]:0:4} == "$expected" ]] || fail "file version words ${words[*]:0:4}, not $expected ($version)"
    [[ ${words[*]:4:4} == "$expected" ]] || fail "product version words ${words[*]:4:4}, not $expected ($version)"
fi
# Each text is its key, NULs, its value; the words before a key read as stray characters on its line.
iconv -c -f UTF-16LE -t UTF-8 "$work/version.res" | tr '\0' '\n' >"$work/version.txt"
text() { awk -v key="$1" 'found && NF { print; exit } $0 ~ (key "$") { found = 1 }' "$work/version.txt"; }
while IFS='=' read -r key value; do
    [[ $(text "$key") == "$value" ]] || fail "$key is '$(text "$key")', not '$value'"
done <<EOT
FileDescription=$description
ProductName=VELMOR GUI
FileVersion=$version
ProductVersion=$version
OriginalFilename=$name.exe
InternalName=$name
LegalCopyright=Copyright (C) 2026 the VELMOR GUI authors. MIT licence.
EOT

# Windows refuses to start a program whose manifest is not well-formed XML.
manifest=$work/manifest.xml
wrestool -x --raw --type=24 --name=1 "$exe" >"$manifest" || fail "cannot extract the manifest"
if xmllint --noout "$manifest" 2>"$work/xmllint.log"; then
    readonly smi2005=http://schemas.microsoft.com/SMI/2005/WindowsSettings
    readonly smi2016=http://schemas.microsoft.com/SMI/2016/WindowsSettings
    readonly controls=Microsoft.Windows.Common-Controls
    while IFS='|' read -r what xpath want; do
        got=$(xmllint --xpath "string($xpath)" "$manifest" 2>/dev/null)
        [[ $got == "$want" ]] || fail "$what is '$got', not '$want'"
    done <<EOT
per-monitor v2 DPI awareness, as Qt sets it|//*[local-name()='dpiAwareness' and namespace-uri()='$smi2016']|PerMonitorV2
per-monitor DPI awareness before dpiAwareness|//*[local-name()='dpiAware' and namespace-uri()='$smi2005']|true/pm
long path awareness|//*[local-name()='longPathAware' and namespace-uri()='$smi2016']|true
Windows 10 and 11|//*[local-name()='supportedOS' and namespace-uri()='urn:schemas-microsoft-com:compatibility.v1']/@Id|{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
common controls|//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity' and @name='$controls']/@version|6.0.0.0
EOT
else
    fail "the manifest is not well-formed: $(cat "$work/xmllint.log")"
fi

[[ $failed == 0 ]] && echo "resources_check: passed"
exit "$failed"
