#!/usr/bin/env bash
# The Windows program under wine with the ANSI stand-in for the tool (a main() program that opens its
# argument with fopen) in a folder like a Polish user's, C:\Users\Łukasz\…, whose ł code page 1252 has
# only as an l: the image, in the same folder, is chosen on the program's command line, and "3 GB Image"
# must start the tool with its own path quoted first, its letters changed only inside the quotes, and the
# image's short form after it; the tool reads the very image, not the decoy where the best fit leads.
#
# Usage: windows_ansi_folder_check.sh <velmor-gui-...-windows-x86_64.zip> <ANSI stand-in velmor13f.exe> [screenshot.png]
# Needs wine, Xvfb and xdotool (scripts/install-deps windows).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=windows_ansi_folder_check
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows_lib.sh
source "$(dirname "$0")/windows_lib.sh"

usage='usage: windows_ansi_folder_check.sh <zip> <ANSI velmor13f.exe> [screenshot.png]'
zip=$(realpath -- "${1:?$usage}")
standin=$(realpath -- "${2:?$usage}")
shot=$(realpath -m -- "${3:-$PWD/windows_ansi_folder_check.png}")
step=setup
rm -f -- "${shot%.png}-failed.png"

begin_windows_check velmor-ansi-folder Xvfb xdotool xprop import compare
record=$work/record
reads=$work/reads
say "display $DISPLAY, wine prefix ready"

step='the program, the tool and the image under Łukasz, the decoy under Lukasz'
home="$work/Users/Łukasz"
mkdir -p "$home/Programs" "$home/Documents" "$work/Users/Lukasz/Documents" || fail "cannot make the folders"
(cd "$home/Programs" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
program_dir=$(echo "$home/Programs"/velmor-gui-*-windows-x86_64)
[[ -f $program_dir/velmor-gui.exe ]] || fail "the zip has no velmor-gui.exe at its top"
cp -- "$standin" "$program_dir/velmor13f.exe" || fail "cannot put the ANSI stand-in beside the program"
image="$home/Documents/disc.iso"
printf 'DATA the image\n' >"$image"
printf 'WRONG the decoy\n' >"$work/Users/Lukasz/Documents/disc.iso"
say "step $step ok: $program_dir"

step='1: start the program on the image'
(cd "$work" && VELMOR_STANDIN_RECORD=$(windows_path "$record") VELMOR_STANDIN_READS=$(windows_path "$reads") \
    exec "$wine" "$program_dir/velmor-gui.exe" "$(windows_path "$image")") >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 60 "$title"
say "step $step ok: window $main"

step='2: press "3 GB Image"'
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"' # 120, 2280, 1935 x 375 twips
started() { record_blocks 1; }
if ! poll 30 started; then
    [[ -n $(largest_window_named '^VELMOR GUI$') ]] && fail "the tool was not started: the program showed a message box"
    fail "the tool was not started within 30 s"
fi
got=$(awk '/^argv\[1\]=/ { print substr($0, 9) }' "$record")
[[ $got == *~* && -z $(LC_ALL=C tr -d ' -~' <<<"$got") ]] || fail "the tool got $got, not an ASCII short form"
# The system starts the long path; the tool's C runtime reads it quoted, ł as l inside the quotes.
block --command-line "\"$(windows_path "$program_dir/velmor13f.exe")\" $got g " "$got" g >"$work/expected"
check_record '"3 GB Image"'
read_said() { [[ -s $reads ]]; }
poll 15 read_said || fail "the tool did not say what it read"
[[ $(<"$reads") == 'DATA the image' ]] || fail "the tool got $got and read \"$(<"$reads")\", not the image"
say "step $step ok: the tool got $(grep '^commandline=' "$record") and read the image"
screenshot "$shot"
say "all steps passed"
