#!/usr/bin/env bash
# The Windows installer: its own icon is the program's, and its version resource names the version and
# the publisher. Then as a user runs it, silently, under wine in a fresh prefix: for the current user
# (without administrator rights, into %LOCALAPPDATA%\Programs), for all users, and for the current user with
# the .gcm association ticked (/AssociateGcm). Each time it checks the installed files against the zip's,
# the Start menu entry, the entry in the list of installed programs as wine's registry holds it, that
# nothing but the ticked .gcm is associated with the program, and nothing with .iso, and that the installed
# program shows its window; then the uninstaller, started as that list starts it, removes every file and
# key of it, and leaves the velmor13f.exe that the user put into the folder.
#
# Usage: installer_check.sh <velmor-gui-...-setup.exe> <velmor-gui-...-windows-x86_64.zip> [screenshot.png]
# Needs wine, Xvfb, xdotool, ImageMagick and wrestool (scripts/install-deps windows).
set -uo pipefail
name=installer_check
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=tests/e2e/windows_lib.sh
source "$(dirname "$0")/../e2e/windows_lib.sh"

usage='usage: installer_check.sh <setup.exe> <zip> [screenshot.png]'
installer=$(realpath -- "${1:?$usage}")
zip=$(realpath -- "${2:?$usage}")
shot=$(realpath -m -- "${3:-$PWD/installer_check.png}")
step=setup
rm -f -- "${shot%.png}-failed.png"

[[ -f $installer ]] || { say "no installer at $installer: run cpack in the Windows build first"; exit 1; }
need_wine Xvfb xdotool import compare wrestool iconv
trap cleanup_wine EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-installer.XXXXXX")") || exit 1
# The Start menu entry would also become a desktop entry in the caller's home (winemenubuilder).
export HOME=$work/home
mkdir -p "$HOME"
start_display
step='a fresh wine prefix'
fresh_wine_prefix
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
unpack_zip
readonly uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\VELMOR GUI'

unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
# reg_value KEY NAME: the value as wine's reg prints it, NAME (Default) the key's own; fails when there is none.
reg_value() {
    local out which=(/v "$2")
    [[ $2 == '(Default)' ]] && which=(/ve)
    out=$("$wine" reg query "$1" "${which[@]}" 2>/dev/null | tr -d '\r') || return 1
    sed -n "s/^    $2    REG_[A-Z_]*    //p" <<<"$out" | grep .
}
has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
# The keys of wine's registry files that name the program anywhere, the files written out first.
keys_naming_us() {
    "$wineserver" -w
    awk '/^\[/ { key = $0; sub(/\] [0-9].*$/, "]", key) }
         tolower($0) ~ /velmor/ && !seen[FILENAME key]++ { print FILENAME ": " key }' \
        "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg | sed "s|^$WINEPREFIX/||"
}
installed_files() { (cd "$1" && find . -mindepth 1 \( -type d -printf '%p\n' \) -o -printf '%p %s\n' | sort); }

# round MODE ROOT START_MENU HIVE OTHER_HIVE [/AssociateGcm]: one installation and its removal, /CurrentUser
# or /AllUsers, with the .gcm association ticked or not.
round() {
    local mode=$1 dir=$2 menu=$3 hive=$4 other=$5 associate=${6:-} key out expected uninstall exe args
    step="install ${mode#/}${associate:+ $associate}"
    "$wine" "$installer" /S "$mode" ${associate:+"$associate"} >"$work/install.log" 2>&1 || fail "the installer ended with $?"
    "$wineserver" -w
    dir=$(unix_path "$dir")
    [[ -d $dir ]] || fail "nothing was installed in $dir"
    # By name and size: each strip of the packaging stamps the programs and DLLs with its time.
    diff <(installed_files "$program_dir") <(installed_files "$dir" | grep -vx './Uninstall.exe [0-9]*') \
        >"$work/diff.log" || fail "the installed files are not the zip's"
    [[ -f $dir/Uninstall.exe ]] || fail "no Uninstall.exe in $dir"
    local link
    link="$(unix_path "$menu")/VELMOR GUI.lnk"
    [[ -f $link ]] || fail "no Start menu entry $link"
    local win_dir=${2}
    grep -aqF -- "$win_dir\\velmor-gui.exe" "$link" || fail "the Start menu entry does not start $win_dir\\velmor-gui.exe"

    step="uninstall entry ${mode#/}"
    key="$hive\\$uninstall_key"
    while IFS='|' read -r value expected; do
        out=$(reg_value "$key" "$value") || fail "$key has no $value"
        [[ $out == "$expected" ]] || fail "$key's $value is \"$out\", not \"$expected\""
    done <<EOT
DisplayName|VELMOR GUI
DisplayIcon|$win_dir\\velmor-gui.exe,0
DisplayVersion|$VELMOR_VERSION
Publisher|the VELMOR GUI authors
UninstallString|"$win_dir\\Uninstall.exe" $mode
EOT
    ! has_key "$other\\$uninstall_key" || fail "an entry under $other too"
    # Wine's HKCR is the machine's classes alone, so the user's are asked for too.
    local classes ext reg_file keys
    for classes in HKCU HKLM; do
        for ext in .gcm .iso; do
            [[ $associate && $classes == "$hive" && $ext == .gcm ]] && continue
            ! has_key "$classes\\Software\\Classes\\$ext" || fail "$classes associates $ext with a program"
        done
    done
    reg_file=$([[ $hive == HKCU ]] && echo user.reg || echo system.reg)
    keys="$reg_file: [${uninstall_key//\\/\\\\}]"
    if [[ $associate ]]; then
        out=$(reg_value "$hive\\Software\\Classes\\.gcm" '(Default)') || out=
        [[ $out == VelmorGui.gcm ]] || fail ".gcm is not associated with VelmorGui.gcm but with \"$out\""
        out=$(reg_value "$hive\\Software\\Classes\\VelmorGui.gcm\\shell\\open\\command" '(Default)') || out=
        [[ $out == "\"$win_dir\\velmor-gui.exe\" \"%1\"" ]] || fail ".gcm images open with \"$out\""
        keys=$(printf '%s\n' "$keys" "$reg_file: [Software\\\\Classes\\\\."{gcm,gcm\\\\OpenWithProgids}"]" \
                   "$reg_file: [Software\\\\Classes\\\\VelmorGui.gcm"{,\\\\DefaultIcon,\\\\shell\\\\open\\\\command}"]" | sort)
    fi
    out=$(keys_naming_us | sort)
    [[ $out == "$keys" ]] || fail "other keys than these name the program:"$'\n'"$keys"$'\n'"but these do:"$'\n'"$out"

    step="start ${mode#/}"
    "$wine" "$dir/velmor-gui.exe" >"$work/gui.log" 2>&1 &
    gui_pid=$!
    window_shown() { [[ -n $(largest_window_named "^${title//./\\.}\$") ]]; }
    poll 60 window_shown || fail "the installed program showed no window \"$title\""
    screenshot "$shot"
    # As Windows asks a program to end: WM_CLOSE to its window.
    "$wine" taskkill /im velmor-gui.exe >>"$work/gui.log" 2>&1
    gui_ended() { ! running "$gui_pid"; }
    poll 30 gui_ended || fail "the installed program did not end when its window was closed"
    wait "$gui_pid" 2>/dev/null
    gui_pid=

    step="uninstall ${mode#/}"
    printf 'MZ' >"$dir/velmor13f.exe" # the user's tool
    uninstall=$(reg_value "$key" UninstallString)
    exe=${uninstall#\"}
    exe=${exe%%\"*}
    args=${uninstall##*\" }
    # It copies itself to the temporary folder, starts the copy and ends: what the copy did shows in the
    # files and keys, and its own status only says how that start went.
    local status=0
    # shellcheck disable=SC2086 # its arguments, as the list of installed programs passes them
    "$wine" "$exe" $args /S >"$work/uninstall.log" 2>&1 || status=$?
    "$wineserver" -w
    out=$(installed_files "$dir")
    [[ $out == './velmor13f.exe 2' ]] ||
        fail "the uninstaller (status $status) left or took more than the user's tool:"$'\n'"$out"
    ((status == 0)) || say "the uninstaller's first part ended with status $status, and the uninstallation ran"
    [[ ! -e $link ]] || fail "the Start menu entry is still there"
    ! has_key "$key" || fail "the uninstall entry is still there"
    out=$(keys_naming_us)
    [[ -z $out ]] || fail "keys naming the program are left:"$'\n'"$out"
    rm -rf -- "$dir"
    say "step ${mode#/}${associate:+ $associate} ok: $win_dir"
}

step="the installer's icon and version"
cmp -s <(wrestool -x --type=14 "$installer") <(wrestool -x --type=14 "$program_dir/velmor-gui.exe") ||
    fail "the installer's icon is not the program's"
version_texts=$(wrestool -x --raw --type=16 "$installer" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' '\n')
while IFS='|' read -r field expected; do
    value=$(awk -v field="$field" 'found && NF { print; exit } $0 == field { found = 1 }' <<<"$version_texts")
    [[ $value == "$expected" ]] || fail "the installer's $field is \"$value\", not \"$expected\""
done <<EOT
CompanyName|the VELMOR GUI authors
ProductName|VELMOR GUI
ProductVersion|$VELMOR_VERSION
EOT

round /CurrentUser "$(windows_variable LOCALAPPDATA)\\Programs\\VELMOR GUI" \
      "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" HKCU HKLM
round /AllUsers "$(windows_variable ProgramW6432)\\VELMOR GUI" \
      "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs" HKLM HKCU
round /CurrentUser "$(windows_variable LOCALAPPDATA)\\Programs\\VELMOR GUI" \
      "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" HKCU HKLM /AssociateGcm
say "passed"
